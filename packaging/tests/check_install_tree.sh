#!/usr/bin/env bash
# Stages an install of the build folder given as $1 and checks that every
# built program comes with its command, menu entry, icon and help page; then
# builds the Debian package and checks its files and dependencies.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/root/usr"
programs=()
for p in rename translit map mailshade caseflip; do
  [ -x "$build/$p/$p" ] && programs+=("$p")
done
[ ${#programs[@]} -gt 0 ] || fail "no program was built"

for p in "${programs[@]}"; do
  [ -x "$root/bin/kvero-$p" ] || fail "bin/kvero-$p missing"
  desktop="$root/share/applications/kvero-$p.desktop"
  if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "kvero-$p.desktop is not valid"
    if [[ " rename translit map " == *" $p "* ]]; then
      # A file manager offers the program under "Open with" for a folder.
      grep -q "^Exec=kvero-$p %F$" "$desktop" || fail "kvero-$p.desktop does not take a folder or files"
      grep -q "^MimeType=inode/directory;$" "$desktop" || fail "kvero-$p.desktop is not offered for folders"
    else
      grep -q "^Exec=kvero-$p$" "$desktop" || fail "kvero-$p.desktop starts another command"
    fi
  else
    fail "kvero-$p.desktop missing"
  fi
  [ -f "$root/share/icons/hicolor/scalable/apps/kvero-$p.svg" ] || fail "icon of $p missing"
  [ -f "$root/share/kvero/help/$p.html" ] || fail "help page of $p missing"
  for man in man1 ru/man1; do
    [ -f "$root/share/man/$man/kvero-$p.1.gz" ] || fail "manual page $man/kvero-$p missing"
  done
  metainfo="$root/share/metainfo/org.kvero.$p.metainfo.xml"
  if [ -f "$metainfo" ]; then
    grep -q "<launchable type=\"desktop-id\">kvero-$p.desktop</launchable>" "$metainfo" ||
      fail "metainfo of $p does not launch its menu entry"
    # The same with the README's pictures, as a build with a screenshot address makes it.
    "$build/packaging/describe_program" "$stage/$p.metainfo.xml" metainfo "$p" "$desktop" \
      "https://example.org/kvero/docs/" || fail "metainfo of $p with screenshots not made"
    if command -v appstreamcli >/dev/null; then
      appstreamcli validate --no-net --pedantic "$metainfo" "$stage/$p.metainfo.xml" >"$stage/validate.log" ||
        { cat "$stage/validate.log"; fail "metainfo of $p is not valid"; }
    fi
  else
    fail "metainfo of $p missing"
  fi
done
# Nothing may take a plain name that other packages install.
for p in "${programs[@]}"; do
  [ ! -e "$root/bin/$p" ] || fail "bin/$p would clash with other commands"
done

if command -v dpkg-shlibdeps >/dev/null && command -v dpkg-deb >/dev/null; then
  (cd "$stage" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$stage/deb" >/dev/null) ||
    fail "cpack could not build the package"
  deb=$(ls "$stage"/deb/*.deb 2>/dev/null | head -n 1)
  if [ -n "$deb" ]; then
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for lib in libqt6widgets6 qt6-qpa-plugins libqt6svg6; do
      [[ $depends == *"$lib"* ]] || fail "package does not depend on $lib"
    done
    if [[ " ${programs[*]} " == *" caseflip "* ]]; then
      [[ $depends == *libxtst6* ]] || fail "package does not depend on libxtst6"
    fi
    if command -v lintian >/dev/null; then
      # Run as root in CI, which lintian only warns about.
      lintian --allow-root --fail-on error "$deb" || fail "lintian finds errors in the package"
    fi
    files=$(dpkg-deb -c "$deb")
    for p in "${programs[@]}"; do
      grep -q "./usr/bin/kvero-$p$" <<<"$files" || fail "package lacks kvero-$p"
      grep -q "./usr/share/applications/kvero-$p.desktop$" <<<"$files" || fail "package lacks kvero-$p.desktop"
      grep -q "./usr/share/metainfo/org.kvero.$p.metainfo.xml$" <<<"$files" || fail "package lacks the metainfo of $p"
    done
  fi
else
  echo "dpkg-dev is not installed: package not checked"
fi

[ $failures -eq 0 ] && echo "install tree: ${#programs[@]} programs checked"
exit $((failures > 0))
