#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks it as a Linux desktop sees it: the files in their
# places, the desktop entry, the MIME package and its association, the icons, and the installed program.
# Usage: instalacion.sh <cmake> <build directory> <source directory> <version>
set -euo pipefail
cmake=$1 build=$2 fuentes=$3 version=$4

prefijo=$(mktemp -d)
trap 'rm -rf "$prefijo"' EXIT
fallos=0
fallo() {
    echo "FALLO: $*" >&2
    fallos=$((fallos + 1))
}

"$cmake" --install "$build" --prefix "$prefijo" >/dev/null

# The files in their places; the data exactly as in the sources.
for archivo in bin/quilmer bin/quilmer-calc share/applications/quilmer.desktop share/mime/packages/quilmer.xml \
    share/icons/hicolor/scalable/apps/quilmer.svg share/icons/hicolor/48x48/apps/quilmer.png \
    share/icons/hicolor/256x256/apps/quilmer.png; do
    [[ -f "$prefijo/$archivo" ]] || fallo "falta $archivo"
done
for programa in quilmer quilmer-calc; do
    [[ -x "$prefijo/bin/$programa" ]] || fallo "bin/$programa no es ejecutable"
done
diff -r "$fuentes/data/Almadrel" "$prefijo/share/quilmer/Almadrel" >/dev/null || fallo "share/quilmer/Almadrel difiere de data/Almadrel"
diff -r "$fuentes/data/ayuda" "$prefijo/share/quilmer/ayuda" >/dev/null || fallo "share/quilmer/ayuda difiere de data/ayuda"

for lado in 48 256; do
    file "$prefijo/share/icons/hicolor/${lado}x${lado}/apps/quilmer.png" | grep -q "PNG image data, $lado x $lado" ||
        fallo "el icono de ${lado}x${lado} no es un PNG de ese tamaño"
done
xmllint --noout "$prefijo/share/icons/hicolor/scalable/apps/quilmer.svg" || fallo "el icono SVG no es XML válido"

# The desktop entry: valid, in the Office and Finance menus, starting the installed program with the
# file the file manager passes, and declaring the calculation type.
entrada="$prefijo/share/applications/quilmer.desktop"
salida=$(desktop-file-validate "$entrada" 2>&1) || fallo "desktop-file-validate rechaza la entrada: $salida"
[[ -z "$salida" ]] || fallo "desktop-file-validate avisa: $salida"
grep -qx 'Exec=quilmer %f' "$entrada" || fallo "Exec no abre el archivo recibido"
grep -qx 'Icon=quilmer' "$entrada" || fallo "Icon no es el icono instalado"
grep -qx 'Categories=Office;Finance;' "$entrada" || fallo "Categories no es Office;Finance;"
grep -qx 'MimeType=application/x-quilmer-calculo;' "$entrada" || fallo "MimeType no declara los cálculos"

# The MIME package: well formed, accepted by update-mime-database, with both globs and Spanish comments.
mime="$prefijo/share/mime"
xmllint --noout "$mime/packages/quilmer.xml" || fallo "quilmer.xml no es XML válido"
salida=$(update-mime-database "$mime" 2>&1) || fallo "update-mime-database falla: $salida"
grep -qx '50:application/x-quilmer-calculo:\*\.qlm' "$mime/globs2" || fallo "falta el patrón *.qlm"
grep -qx '50:application/x-quilmer-almadrel:\*\.alm' "$mime/globs2" || fallo "falta el patrón *.alm"
grep -qx 'application/x-quilmer-calculo text/plain' "$mime/subclasses" || fallo "un cálculo no es texto"
grep -q '<comment>Cálculo de costes de Quilmer</comment>' "$mime/application/x-quilmer-calculo.xml" ||
    fallo "falta el comentario del tipo de los cálculos"

# The association: the desktop database sends .qlm files to the program.
update-desktop-database "$prefijo/share/applications" || fallo "update-desktop-database falla"
grep -qx 'application/x-quilmer-calculo=quilmer.desktop;' "$prefijo/share/applications/mimeinfo.cache" ||
    fallo "los archivos .qlm no se asocian con quilmer.desktop"

# The installed program answers --help and --version without a display, and refuses what it does not
# know with its usage, on the error output, and status 2.
instalado="$prefijo/bin/quilmer"
salida=$(env -u DISPLAY -u WAYLAND_DISPLAY "$instalado" --version) || fallo "--version termina con error"
[[ "$salida" == "Quilmer $version" ]] || fallo "--version escribe '$salida'"
salida=$(env -u DISPLAY -u WAYLAND_DISPLAY "$instalado" --help) || fallo "--help termina con error"
[[ "$salida" == "Uso: quilmer [opciones] [cálculo.qlm]"* ]] || fallo "--help no empieza por el uso: $salida"
rechazo() {
    local esperado=$1
    shift
    local estado=0 salida errores
    errores=$(mktemp)
    salida=$(QT_QPA_PLATFORM=offscreen "$instalado" "$@" 2>"$errores") || estado=$?
    [[ $estado -eq 2 ]] || fallo "'$*' termina con $estado, no con 2"
    [[ -z "$salida" ]] || fallo "'$*' escribe en la salida normal: $salida"
    grep -qF "$esperado" "$errores" || fallo "'$*' no dice '$esperado': $(cat "$errores")"
    grep -q '^Uso: quilmer' "$errores" || fallo "'$*' no muestra el uso"
    rm -f "$errores"
}
rechazo "opción desconocida: --abrir" --abrir "$fuentes/tests/data/ejemplo.qlm"
rechazo "sobra b.qlm" a.qlm b.qlm

if [[ $fallos -ne 0 ]]; then
    echo "$fallos comprobaciones de la instalación han fallado" >&2
    exit 1
fi
echo "Instalación comprobada en un prefijo temporal."
