# `make package`: a Debian package, zelvora_<version>_<architecture>.deb, holding what
# `make install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvora)
set(CPACK_PACKAGE_VENDOR "The Zelvora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Packaging builds nothing: `make package` builds the program first, and the package test in
# the middle of a test run must not start a build of the test programs that are running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# The component alone, so that packaging leaves the manifest of `make install` alone.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};zelvora;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "estudo de uma função real de variável real / study of a real function")
set(CPACK_PACKAGE_DESCRIPTION [=[
Zelvora é um programa em português europeu para ensinar e estudar uma função
real de variável real. O aluno escreve y = f(x), escolhe a janela do plano e a
graduação dos eixos e desenha o gráfico; depois pergunta, uma questão de cada
vez, pelos zeros, sinal, monotonia, concavidade, extremos relativos, pontos de
inflexão, paridade e assímptotas. O programa pinta cada resposta sobre o
gráfico enquanto um marcador percorre a curva. Inclui ajuda paginada.

Zelvora is a program in European Portuguese for teaching and studying a real
function of one real variable. The student types y = f(x), sets the window of
the plane and the graduation of the axes and draws the graph; then asks, one
question at a time, for the zeros, sign, monotonicity, concavity, relative
extrema, inflection points, parity and asymptotes. The program paints each
answer over the graph while a marker runs along the curve. Paged help is
included.]=])

# Maintainer's address: set ZELVORA_MAINTAINER when building a package for distribution.
set(ZELVORA_MAINTAINER "The Zelvora developers <zelvora@example.org>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELVORA_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/zelvora/zelvora)
# The libraries come from the binary (dpkg-shlibdeps); Qt loads its window-system plugins and
# the Portuguese translation of its dialogs at run time, which no library link shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
