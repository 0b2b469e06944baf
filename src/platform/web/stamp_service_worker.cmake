# Writes the service worker into the site with the list of the site's files and a version drawn
# from their contents, so that every build that changes a file replaces the cached ones.
# cmake -DSITE=folder -DTEMPLATE=service_worker.js.in -DFILES="a;b;c" -P stamp_service_worker.cmake
set(digests "")
set(names "")
foreach(name ${FILES})
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${digest}")
  list(APPEND names "'./${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
# The page is asked for by its folder's address as well as by its name.
list(APPEND names "'./'")
list(JOIN names ", " SITE_FILES)
configure_file("${TEMPLATE}" "${SITE}/service_worker.js" @ONLY)
