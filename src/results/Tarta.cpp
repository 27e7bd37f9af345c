#include "Tarta.h"

#include "model/Numeros.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace quilmer {

GeometriaTarta CalcularGeometria(double ancho, double alto) {
    const double lado = (ancho - 38 <= alto - 38) ? ancho : alto;
    // A chart too small for the labels gets no circle rather than a negative radius.
    const double diametro = std::max(0.0, std::nearbyint(lado - 38 - 1300));
    return {diametro, diametro / 2, (ancho - 38) / 2, (alto - 38) / 2, 0};
}

int NumPorciones(Juego juego) {
    return juego == Juego::Personal ? kNumPorciones : kNumPorciones - 1;
}

std::vector<Porcion> CalcularPorciones(const JuegoValores& valores, Juego juego) {
    const int ultima = NumPorciones(juego) - 1;
    std::vector<Porcion> porciones;
    porciones.reserve(ultima + 1);
    auto anadir = [&](int k, double inicio, double fin) {
        porciones.push_back({k, kLeyenda[k].resultado(), inicio, fin, fin > inicio + kInicioTarta});
    };

    double inicio = kInicioTarta;
    for (int k = 0; k < ultima; ++k) {
        const double arco = valores.R(kLeyenda[k].resultado()).Num() * kCirculo / 100;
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

namespace {

// Two labels keep this much apart (one pixel of the sheet), so that rounding to pixels never joins them.
constexpr double kHolgura = 15;
// How far a label moves outward at each step, and the step of the search for a free place.
constexpr double kPaso = 15;

struct Rectangulo {
    double izquierda;
    double arriba;
    double ancho;
    double alto;

    double derecha() const { return izquierda + ancho; }
    double abajo() const { return arriba + alto; }
};

bool Vacia(const TamanoEtiqueta& tamano) {
    return tamano.ancho <= 0 || tamano.alto <= 0;
}

bool Separados(const Rectangulo& a, const Rectangulo& b) {
    return a.derecha() + kHolgura <= b.izquierda || b.derecha() + kHolgura <= a.izquierda ||
           a.abajo() + kHolgura <= b.arriba || b.abajo() + kHolgura <= a.arriba;
}

// The point of `r` nearest to (x, y).
std::pair<double, double> PuntoMasCercano(const Rectangulo& r, double x, double y) {
    return {std::clamp(x, r.izquierda, r.derecha()), std::clamp(y, r.arriba, r.abajo())};
}

class Colocador {
public:
    Colocador(const GeometriaTarta& geometria, double ancho, double alto)
        : m_geometria(geometria), m_ancho(ancho), m_alto(alto) {}

    // A place inside the chart, off the circle and clear of every label placed so far.
    bool Libre(const Rectangulo& r) const {
        if (r.izquierda < 0 || r.arriba < 0 || r.derecha() > m_ancho || r.abajo() > m_alto) {
            return false;
        }
        // The corner rule puts a corner exactly on the circle; half a unit absorbs the rounding.
        const auto [x, y] = PuntoMasCercano(r, m_geometria.centroX, m_geometria.centroY);
        if (std::hypot(x - m_geometria.centroX, y - m_geometria.centroY) < m_geometria.radio - 0.5) {
            return false;
        }
        return std::all_of(m_puestas.begin(), m_puestas.end(), [&](const Rectangulo& p) { return Separados(r, p); });
    }

    Rectangulo DentroDelGrafico(Rectangulo r) const {
        r.izquierda = std::clamp(r.izquierda, 0.0, std::max(0.0, m_ancho - r.ancho));
        r.arriba = std::clamp(r.arriba, 0.0, std::max(0.0, m_alto - r.alto));
        return r;
    }

    // The corner rule with the label `extra` further out along the slice's middle.
    Rectangulo Esquina(const Porcion& porcion, const TamanoEtiqueta& tamano, double extra) const {
        GeometriaTarta lejos = m_geometria;
        lejos.desplazamiento += extra;
        const quilmer::Esquina esquina = EsquinaEtiqueta(lejos, porcion, tamano.ancho, tamano.alto);
        return {esquina.izquierda, esquina.arriba, tamano.ancho, tamano.alto};
    }

    // The free place nearest to `deseado`, searched over the whole chart.
    std::optional<Rectangulo> LibreMasCercano(const Rectangulo& deseado) const {
        std::optional<Rectangulo> mejor;
        double distanciaMejor = 0;
        for (double arriba = 0; arriba + deseado.alto <= m_alto; arriba += kPaso) {
            for (double izquierda = 0; izquierda + deseado.ancho <= m_ancho; izquierda += kPaso) {
                const Rectangulo r{izquierda, arriba, deseado.ancho, deseado.alto};
                const double distancia = std::hypot(izquierda - deseado.izquierda, arriba - deseado.arriba);
                if ((!mejor || distancia < distanciaMejor) && Libre(r)) {
                    mejor = r;
                    distanciaMejor = distancia;
                }
            }
        }
        return mejor;
    }

    void Poner(const Rectangulo& r) { m_puestas.push_back(r); }

private:
    const GeometriaTarta& m_geometria;
    double m_ancho;
    double m_alto;
    std::vector<Rectangulo> m_puestas;
};

} // namespace

std::vector<ColocacionEtiqueta> ColocarEtiquetas(const GeometriaTarta& geometria, double ancho, double alto,
                                                 const std::vector<Porcion>& porciones,
                                                 const std::vector<TamanoEtiqueta>& tamanos) {
    Colocador colocador(geometria, ancho, alto);
    std::vector<ColocacionEtiqueta> colocaciones;
    colocaciones.reserve(porciones.size());
    for (std::size_t i = 0; i < porciones.size(); ++i) {
        const Porcion& porcion = porciones[i];
        const TamanoEtiqueta tamano = i < tamanos.size() ? tamanos[i] : TamanoEtiqueta{0, 0};
        const Rectangulo regla = colocador.Esquina(porcion, tamano, 0);
        Rectangulo sitio = regla;
        if (!Vacia(tamano) && !colocador.Libre(regla)) {
            // Outward along the slice's middle, as far as the chart's corners reach.
            const double alcance = std::hypot(ancho, alto);
            std::optional<Rectangulo> fuera;
            for (double extra = kPaso; !fuera && extra <= alcance; extra += kPaso) {
                const Rectangulo r = colocador.DentroDelGrafico(colocador.Esquina(porcion, tamano, extra));
                if (colocador.Libre(r)) {
                    fuera = r;
                }
            }
            if (!fuera) {
                fuera = colocador.LibreMasCercano(regla);
            }
            // With no free place at all, the label keeps its corner: it still names its slice.
            sitio = fuera.value_or(regla);
        }
        if (!Vacia(tamano)) {
            colocador.Poner(sitio);
        }
        const double m = (porcion.inicio + porcion.fin) / 2;
        const double desdeX = geometria.centroX + geometria.radio * std::cos(m);
        const double desdeY = geometria.centroY - geometria.radio * std::sin(m);
        const auto [hastaX, hastaY] = PuntoMasCercano(sitio, desdeX, desdeY);
        const bool desplazada = sitio.izquierda != regla.izquierda || sitio.arriba != regla.arriba;
        colocaciones.push_back({sitio.izquierda, sitio.arriba, desplazada, desdeX, desdeY, hastaX, hastaY});
    }
    return colocaciones;
}

std::string TextoPorcion(const Valor& parte, int decimales, const FormatoNumero& formato) {
    // The sheet shows the share rounded to its decimals: what shows as 0 names no slice.
    if (!parte.EsNumero() || Redondear(parte.Num(), decimales) == 0) {
        return {};
    }
    return TextoResultado(parte, decimales, formato) + '%';
}

} // namespace quilmer
