# Sourced by the generators that run Node.js: installs Debian's nodejs and
# npm when either is missing (as root, else through sudo).
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
  $sudo apt-get update
  $sudo apt-get install -y nodejs npm
fi
