#include "LibroCalculos.h"

#include "model/Catalogo.h"
#include "results/FilasResultados.h"
#include "results/Motor.h"
#include "results/Rotulos.h"

#include <array>

namespace quilmer {

namespace {

using Estilo = LibroXlsx::Estilo;

// Columns of "Cálculos": file, set, date, then the 195 fields in slot order.
constexpr int kPrimerCampo = 3;
constexpr int kFilasCabecera = 2;

// Columns of "Resultados": the caption, then pesetas, euros and share of each set.
constexpr int kColumnasJuego = 3;
constexpr std::array<int, 2> kPrimeraColumnaJuego{1, 1 + kColumnasJuego};

Estilo Negrita() {
    Estilo estilo;
    estilo.negrita = true;
    return estilo;
}

Estilo Cabecera() {
    Estilo estilo = Negrita();
    estilo.derecha = true;
    return estilo;
}

Estilo Desborda(bool negrita = false) {
    Estilo estilo;
    estilo.negrita = negrita;
    estilo.cuentaAncho = false;
    return estilo;
}

Estilo Decimales(int decimales) {
    Estilo estilo;
    estilo.decimales = decimales;
    return estilo;
}

} // namespace

LibroCalculos::LibroCalculos(const std::filesystem::path& ruta)
    : m_libro(ruta), m_calculos(m_libro.AnadirHoja("Cálculos")), m_resultados(m_libro.AnadirHoja("Resultados")),
      m_filaCalculos(kFilasCabecera) {
    constexpr std::array<std::array<std::string_view, 2>, kPrimerCampo> kCabeceras{{
        {"archivo", "Archivo"},
        {"juego", "Juego de valores"},
        {"fecha", "Fecha"},
    }};
    Estilo rotulo;
    rotulo.ajustar = true;
    for (int columna = 0; columna < kPrimerCampo; ++columna) {
        m_libro.Texto(m_calculos, 0, columna, kCabeceras.at(static_cast<std::size_t>(columna))[0], Negrita());
        m_libro.Texto(m_calculos, 1, columna, kCabeceras.at(static_cast<std::size_t>(columna))[1], rotulo);
    }
    for (const DescripcionCampo& descripcion : Catalogo()) {
        const int columna = kPrimerCampo + descripcion.campo.Slot() - 1;
        m_libro.Texto(m_calculos, 0, columna, NombreCampo(descripcion.campo), Negrita());
        m_libro.Texto(m_calculos, 1, columna, RotuloCampo(descripcion.campo), rotulo);
    }
    m_libro.FilaDeRotulos(m_calculos, 1);
    m_libro.Inmovilizar(m_calculos, kFilasCabecera, 0);
}

void LibroCalculos::AnadirJuego(std::string_view archivo, Juego juego, const JuegoValores& valores) {
    const int fila = m_filaCalculos++;
    m_libro.Texto(m_calculos, fila, 0, archivo);
    m_libro.Texto(m_calculos, fila, 1, NombreJuego(juego));
    m_libro.FechaHora(m_calculos, fila, 2, valores.fecha);
    for (const DescripcionCampo& descripcion : Catalogo()) {
        const int columna = kPrimerCampo + descripcion.campo.Slot() - 1;
        const Valor& valor = valores(descripcion.campo);
        if (valor.EsTexto()) {
            m_libro.Texto(m_calculos, fila, columna, valor.Txt());
        } else if (valor.EsNumero()) {
            m_libro.Numero(m_calculos, fila, columna, valor.Num(), Decimales(descripcion.decimales));
        }
    }
}

void LibroCalculos::Anadir(std::string_view archivo, const Calculo& calculo) {
    for (const Juego juego : kJuegos) {
        AnadirJuego(archivo, juego, calculo.Valores(juego));
    }
    m_libro.Texto(m_resultados, m_filaResultados, 0, "Archivo", Negrita());
    m_libro.Texto(m_resultados, m_filaResultados++, 1, archivo, Desborda());
    AnadirResultados(calculo);
    m_filaResultados += 2;
}

void LibroCalculos::AnadirError(std::string_view archivo, std::string_view mensaje) {
    const int fila = m_filaCalculos++;

    m_libro.Texto(m_calculos, fila, 0, archivo);
    m_libro.Texto(m_calculos, fila, 1, "error");
    m_libro.Texto(m_calculos, fila, 2, mensaje, Desborda());
    m_libro.Texto(m_resultados, m_filaResultados, 0, "Archivo", Negrita());
    m_libro.Texto(m_resultados, m_filaResultados++, 1, archivo, Desborda());
    m_libro.Texto(m_resultados, m_filaResultados, 0, "Error", Negrita());
    m_libro.Texto(m_resultados, m_filaResultados++, 1, mensaje, Desborda());
    m_filaResultados += 2;
}

// The results sheet of one calculation, row by row: the vehicle, the two sets with their dates, the
// annual costs, and the kilometre block.
void LibroCalculos::AnadirResultados(const Calculo& calculo) {
    const std::array<const JuegoValores*, 2> juegos{&calculo.ValoresS, &calculo.ValoresO};
    const int hoja = m_resultados;
    int& fila = m_filaResultados;

    m_libro.Texto(hoja, fila, 0, "Vehículo", Negrita());
    m_libro.Texto(hoja, fila++, 1, calculo.ValoresO.T(1).Txt(), Desborda());
    Estilo juego = Negrita();
    m_libro.TextoCombinado(hoja, fila, kPrimeraColumnaJuego[0], kPrimeraColumnaJuego[0] + kColumnasJuego - 1,
                           kTituloPersonal, juego);
    m_libro.TextoCombinado(hoja, fila++, kPrimeraColumnaJuego[1], kPrimeraColumnaJuego[1] + kColumnasJuego - 1,
                           kTituloReferencia, juego);
    m_libro.Texto(hoja, fila, 0, "Fecha", Negrita());
    for (std::size_t n = 0; n < juegos.size(); ++n) {
        m_libro.FechaHora(hoja, fila, kPrimeraColumnaJuego.at(n), juegos.at(n)->fecha);
    }
    ++fila;

    m_libro.Texto(hoja, fila, 0, kTituloConceptos, Negrita());
    for (const int primera : kPrimeraColumnaJuego) {
        for (int k = 0; k < kColumnasJuego; ++k) {
            m_libro.Texto(hoja, fila, primera + k, kTitulosColumnas.at(static_cast<std::size_t>(k)), Cabecera());
        }
    }
    ++fila;
    const auto resultado = [&](int columna, const JuegoValores& valores, int j) {
        const Valor& valor = valores.R(j);
        if (valor.EsNumero()) {
            m_libro.Numero(hoja, fila, columna, valor.Num(), Decimales(DecimalesCampo({Hoja::R, j})));
        }
    };
    for (const FilaResultado& costes : kFilasResultados) {
        Estilo concepto;
        concepto.sangria = costes.sangria;
        concepto.negrita = costes.negrita;
        m_libro.Texto(hoja, fila, 0, costes.concepto, concepto);
        for (std::size_t n = 0; n < juegos.size(); ++n) {
            for (int k = 0; k < kColumnasJuego; ++k) {
                resultado(kPrimeraColumnaJuego.at(n) + k, *juegos.at(n), costes.primero + k);
            }
        }
        ++fila;
    }
    ++fila;

    for (std::size_t i = 0; i < kFilasKilometraje.size(); ++i) {
        if (i == kPrimeraFilaCosteKm) {
            m_libro.Texto(hoja, fila, kPrimeraColumnaJuego[0], kCosteKmPersonal, Cabecera());
            m_libro.Texto(hoja, fila++, kPrimeraColumnaJuego[1], kCosteKmReferencia, Cabecera());
        }
        m_libro.Texto(hoja, fila, 0, kFilasKilometraje.at(i).concepto);
        for (std::size_t n = 0; n < juegos.size(); ++n) {
            resultado(kPrimeraColumnaJuego.at(n), *juegos.at(n), kFilasKilometraje.at(i).resultado);
        }
        ++fila;
    }
    if (SinCostePorKm(calculo.ValoresO.T(1))) {
        m_libro.Texto(hoja, ++fila, 0, "COMENTARIOS:", Negrita());
        m_libro.Texto(hoja, fila++, 1, kTextoComentario, Desborda());
    }
}

} // namespace quilmer
