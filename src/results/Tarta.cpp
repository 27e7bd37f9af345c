#include "Tarta.h"

#include "model/Numeros.h"

#include <algorithm>
#include <cmath>

namespace quilmer {

GeometriaTarta CalcularGeometria(double ancho, double alto) {
    const double lado = (ancho - 38 <= alto - 38) ? ancho : alto;
    // A chart too small for the labels gets no circle rather than a negative radius.
    const double diametro = std::max(0.0, std::nearbyint(lado - 38 - 1300));
    return {diametro, diametro / 2, (ancho - 38) / 2, (alto - 38) / 2, 0};
}

std::vector<Porcion> CalcularPorciones(const JuegoValores& juego, char codigo) {
    const int ultima = codigo == 'O' ? 9 : 10;
    std::vector<Porcion> porciones;
    porciones.reserve(ultima + 1);
    auto anadir = [&](int k, double inicio, double fin) {
        porciones.push_back({k, kLeyenda[k].resultado(), inicio, fin, fin > inicio + kInicioTarta});
    };

    double inicio = kInicioTarta;
    for (int k = 0; k < ultima; ++k) {
        const double arco = juego.R(kLeyenda[k].resultado()).Num() * kCirculo / 100;
        const double fin = std::min(k == 0 ? arco : inicio + arco, kCirculo);
        anadir(k, inicio, fin);
        inicio = fin;
    }
    // The last slice takes what the rounded shares leave, so the circle is always whole.
    anadir(ultima, inicio, kCirculo);
    return porciones;
}

Esquina EsquinaEtiqueta(const GeometriaTarta& geometria, const Porcion& porcion, double ancho, double alto) {
    const double m = (porcion.inicio + porcion.fin) / 2;
    const double distancia = geometria.radio + geometria.desplazamiento;
    const double x = geometria.centroX + distancia * std::cos(m);
    const double y = geometria.centroY - distancia * std::sin(m);
    const bool izquierda = m >= kPi / 2 && m < 3 * kPi / 2;
    const bool arriba = m >= 0 && m < kPi;
    return {static_cast<float>(izquierda ? x - ancho : x), static_cast<float>(arriba ? y - alto : y)};
}

std::string TextoPorcion(std::string_view textoResultado, std::string_view separador) {
    // The share as shown, read back with the decimal separator taken as a point.
    std::string texto;
    for (std::size_t i = 0; i < textoResultado.size();) {
        if (!separador.empty() && textoResultado.substr(i, separador.size()) == separador) {
            texto += '.';
            i += separador.size();
        } else {
            texto += textoResultado[i++];
        }
    }
    if (LeerNumero(texto, ".") == 0) {
        return {};
    }
    std::string etiqueta(textoResultado);
    etiqueta += '%';
    return etiqueta;
}

} // namespace quilmer
