# Shared by the end-to-end scripts: a scratch folder with picture lists and a logo made by
# another encoder, and a way to run the game headless in it.
set -euo pipefail
ZORBLES=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

make_lists() {
  for list in intro back winner hs extra; do printf 'pemlogo.pcx\n' >"$list.fil"; done
}

# A 320 x 200 test card: colour bands, a gradient and a few sharp edges, as a PPM.
make_card() {
  python3 - "$1" <<'PY'
import sys
w, h = 320, 200
rows = []
for y in range(h):
    for x in range(w):
        if y < 50:
            c = ((x // 20) * 37 % 256, (x // 20) * 91 % 256, (x // 20) * 53 % 256)
        elif y < 100:
            c = (x * 255 // 319, 0, 255 - x * 255 // 319)
        elif (x // 8 + y // 8) % 2:
            c = (252, 252, 84)
        else:
            c = (0, 0, 168)
        rows.append(bytes(c))
open(sys.argv[1], "wb").write(b"P6 320 200 255\n" + b"".join(rows))
PY
}

# Exits 0 when two images agree pixel for pixel at the 6-bit precision of the colour registers.
same_picture() {
  python3 - "$1" "$2" <<'PY'
import sys
def load(path):
    data = open(path, "rb").read()
    parts = data.split(maxsplit=4)
    assert parts[0] == b"P6", path
    return int(parts[1]), int(parts[2]), parts[4]
wa, ha, a = load(sys.argv[1])
wb, hb, b = load(sys.argv[2])
if (wa, ha) != (wb, hb):
    sys.exit(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
bad = sum(1 for i in range(0, len(a), 3) if any(a[i + k] >> 2 != b[i + k] >> 2 for k in range(3)))
if bad:
    sys.exit(f"{bad} pixels differ")
PY
}
