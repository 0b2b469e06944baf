#!/usr/bin/env python3
"""A burst of real clients against a running zorbles-hall on this machine.

Every client posts its share of the submissions at once, reading the table after each post; then
the script waits for every verdict and checks that each valid journal was accepted with its runs
listed once and each forged one refused. It prints the answer times of POST and GET /api/scores
and, given the server's pid, its memory.
"""
import argparse
import http.client
import json
import random
import sys
import threading
import time
import urllib.parse


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))] if ordered else 0.0


def memory_kib(pid, field):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def forge(journal, rng):
    """One byte changed in the middle of the records: the checksums no longer hold."""
    data = bytearray(journal)
    place = rng.randrange(len(data) // 4, len(data) * 3 // 4)
    data[place] ^= 0x5A
    return bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--url", action="append",
                        help="a hall (http://127.0.0.1:8080); given again, the clients take turns "
                             "between halls sharing one database")
    parser.add_argument("--clients", type=int, default=20)
    parser.add_argument("--forged", type=int, default=30, help="forged submissions among them")
    parser.add_argument("--repeats", type=int, default=20, help="valid journals sent twice")
    parser.add_argument("--pid", type=int, help="the server's pid, for its memory")
    parser.add_argument("--settle-seconds", type=float, default=600)
    parser.add_argument("journals", nargs="+", help="valid journals, one a session")
    args = parser.parse_args()
    urls = [urllib.parse.urlsplit(u) for u in args.url or ["http://127.0.0.1:8080"]]
    url = urls[0]
    rng = random.Random(1)

    valid = [open(path, "rb").read() for path in args.journals]
    work = [("valid", j) for j in valid]
    work += [("valid", rng.choice(valid)) for _ in range(args.repeats)]
    work += [("forged", forge(rng.choice(valid), rng)) for _ in range(args.forged)]
    rng.shuffle(work)

    post_times, get_times, answers, problems = [], [], [], []
    lock = threading.Lock()
    start = threading.Barrier(args.clients)

    def client(share, hall):
        connection = http.client.HTTPConnection(hall.hostname, hall.port, timeout=120)
        start.wait()
        for kind, body in share:
            began = time.perf_counter()
            connection.request("POST", "/api/submissions", body,
                               {"Content-Type": "application/octet-stream"})
            response = connection.getresponse()
            text = response.read()
            posted = time.perf_counter()
            connection.request("GET", "/api/scores")
            scores = connection.getresponse()
            scores.read()
            got = time.perf_counter()
            with lock:
                post_times.append(posted - began)
                get_times.append(got - posted)
                if response.status == 202:
                    answers.append((kind, json.loads(text)["id"]))
                elif kind == "valid":
                    problems.append(f"a valid journal answered {response.status}: {text!r}")
                if scores.status != 200:
                    problems.append(f"GET /api/scores answered {scores.status}")

    threads = [threading.Thread(target=client, args=(work[i::args.clients], urls[i % len(urls)]))
               for i in range(args.clients)]
    began = time.perf_counter()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    burst = time.perf_counter() - began
    peak_burst = memory_kib(args.pid, "VmRSS") if args.pid else 0

    def get(path):
        connection = http.client.HTTPConnection(url.hostname, url.port, timeout=60)
        connection.request("GET", path)
        return json.loads(connection.getresponse().read())

    states = {}
    deadline = time.monotonic() + args.settle_seconds
    for kind, ident in answers:
        while True:
            state = get(f"/api/submissions/{ident}")
            if state["status"] != "pending" or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        states[ident] = (kind, state)
    settled = time.perf_counter() - began

    listed = []
    for ident, (kind, state) in states.items():
        if kind == "valid" and state["status"] != "accepted":
            problems.append(f"valid {ident} {state['status']}: {state['reason']}")
        if kind == "forged" and state["status"] != "refused":
            problems.append(f"forged {ident} {state['status']}")
        listed += [(e["session"], e["run"]) for e in state["entries"]]
    if len(listed) != len(set(listed)):
        problems.append("a run listed twice")
    table = get("/api/scores?player=computer")["entries"]
    keys = [(e["session"], e["run"]) for e in table]
    if len(keys) != len(set(keys)):
        problems.append("a run twice on the table")

    ms = 1000.0
    print(f"submissions {len(work)} ({len(valid)} journals, {args.repeats} sent twice, "
          f"{args.forged} forged) from {args.clients} clients to {len(urls)} hall(s)")
    print(f"burst {burst:.2f} s; every verdict in {settled:.1f} s; "
          f"{sum(1 for k, s in states.values() if s['status'] == 'accepted')} accepted, "
          f"{sum(1 for k, s in states.values() if s['status'] == 'refused')} refused, "
          f"{len(listed)} runs listed")
    for name, times in (("POST /api/submissions", post_times), ("GET /api/scores", get_times)):
        print(f"{name}: p50 {percentile(times, 0.5) * ms:.1f} ms, "
              f"p99 {percentile(times, 0.99) * ms:.1f} ms, max {max(times) * ms:.1f} ms")
    if args.pid:
        print(f"server memory: {peak_burst / 1024:.1f} MiB after the burst, peak "
              f"{memory_kib(args.pid, 'VmHWM') / 1024:.1f} MiB, now "
              f"{memory_kib(args.pid, 'VmRSS') / 1024:.1f} MiB")
    for problem in problems[:20]:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
