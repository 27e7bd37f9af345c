#include "ui/window/Documento.h"

#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include "analysis/Apertura.h"
#include "analysis/EdicionAlmadrel.h"
#include "model/Mensajes.h"
#include "results/Motor.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString TextoArchivo(quilmer::ErrorArchivo error) {
    return DeUtf8(quilmer::MensajeArchivo(error));
}

QString TextoCargaAlmadrel(quilmer::ErrorArchivo error) {
    return DeUtf8(quilmer::MensajeCargaAlmadrel(error));
}

} // namespace

Documento::Documento(quilmer::Calculo calculo) : m_calculo(std::move(calculo)), m_abierto(true) {
    Costear();
}

Documento::Fallo Documento::Cargar(const QString& ruta, QString (*mensaje)(quilmer::ErrorArchivo), QString archivo) {
    quilmer::Calculo abierto;
    // A set that the rules or the engine cannot carry through is a file in bad state, whichever way it came.
    if (const quilmer::ErrorArchivo error = quilmer::AbrirCalculo(RutaNativa(ruta), abierto);
        error != quilmer::ErrorArchivo::Ninguno) {
        return {error, mensaje(error)};
    }
    m_calculo = std::move(abierto);
    m_archivo = std::move(archivo);
    m_abierto = true;
    m_costeado = {true, true};
    return {};
}

Documento::Fallo Documento::Abrir(const QString& ruta) {
    const QString completa = QFileInfo(ruta).absoluteFilePath();
    const bool referencia = QFileInfo(completa).suffix().compare(u"alm"_s, Qt::CaseInsensitive) == 0;
    return Cargar(completa, &TextoArchivo, referencia ? QString() : completa);
}

Documento::Fallo Documento::EmpezarDesdeReferencia(const QString& rutaAlmadrel) {
    return Cargar(rutaAlmadrel, &TextoCargaAlmadrel, QString());
}

Documento::Fallo Documento::Grabar() {
    return GrabarComo(m_archivo);
}

Documento::Fallo Documento::GrabarComo(const QString& ruta) {
    const quilmer::ErrorArchivo error = quilmer::GrabarCalculo(RutaNativa(ruta), m_calculo, quilmer::AhoraLocal());
    if (error != quilmer::ErrorArchivo::Ninguno) {
        return {error, TextoArchivo(error)};
    }
    m_archivo = ruta;
    Costear();
    return {};
}

void Documento::Cerrar() {
    m_calculo = quilmer::Calculo{};
    m_archivo.clear();
    m_abierto = false;
    m_costeado = {};
}

quilmer::ResultadoConfirmacion Documento::ConfirmarCampo(quilmer::CampoId campo, const quilmer::Valor& nuevo,
                                                         const quilmer::FormatoNumero& formato) {
    quilmer::ResultadoConfirmacion resultado =
        quilmer::ConfirmarCampo(m_calculo.ValoresS, campo.hoja, campo.numero, nuevo, formato);
    // Every commit is costed, a reset included: nothing else changes the results.
    Costear();
    return resultado;
}

std::optional<quilmer::Calculo> Documento::ConAlmadrel(const quilmer::Calculo& actual) const {
    quilmer::Calculo nuevo = m_calculo;
    if (!quilmer::AdoptarAlmadrel(nuevo, actual) || !quilmer::Actualizar(nuevo)) {
        return std::nullopt;
    }
    return nuevo;
}

void Documento::AdoptarAlmadrel(quilmer::Calculo&& nuevo) {
    m_calculo.ValoresO = std::move(nuevo.ValoresO);
    Costear();
}

void Documento::Costear() {
    const quilmer::Valor descripcion = m_calculo.ValoresO.T(1);
    for (const quilmer::Juego juego : quilmer::kJuegos) {
        m_costeado.at(static_cast<std::size_t>(juego)) =
            quilmer::CalcularResultados(m_calculo.Valores(juego), juego, descripcion);
    }
}
