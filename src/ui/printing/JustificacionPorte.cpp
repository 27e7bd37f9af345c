#include "ui/printing/JustificacionPorte.h"

#include "analysis/Ediciones.h"
#include "analysis/PresentacionPorte.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Maquetacion.h"
#include "ui/printing/Papel.h"
#include "ui/printing/PapelApartado.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace JustificacionPorte {

namespace {

const QString kTitulo = u"Justificación del precio del porte"_s;
const QColor kGris(90, 90, 90);

QString Vehiculo(const quilmer::Calculo& calculo) {
    const QString propio = DeUtf8(calculo.ValoresS.T(1).Txt());
    const QString tipo = DeUtf8(calculo.ValoresO.T(1).Txt());
    if (propio.isEmpty() || propio == tipo) {
        return tipo;
    }
    return tipo.isEmpty() ? propio : propio + u" ("_s + tipo + u")"_s;
}

// The page: the vehicle and the date, then the presentations of the job window, each a part of the page.
void Componer(Maquetacion& m, const Contenido& c) {
    m.Parrafo(kTitulo, 17, true);
    m.Parrafo(u"Vehículo: "_s + Vehiculo(*c.calculo) + u"     Cálculo: "_s + c.nombre + u"     Fecha: "_s +
                  TextoFechaDocumento(c.fecha),
              10);
    // The job is priced from the vehicle's own costs; the reference they may be held against is named.
    m.Parrafo(u"Referencia: "_s + DescribirReferencia(*c.calculo, BuscarEdiciones()) + u'.', 8.5, false, kGris);
    std::vector<quilmer::Apartado> apartados{quilmer::ApartadoTerminos(c.terminos, c.formato),
                                             quilmer::ApartadoDatosPorte(c.porte, c.jornada, c.formato),
                                             quilmer::ApartadoPorte(c.terminos, c.porte, c.formato)};
    // The page states the figures; the chart of the window would push the revision onto a second sheet.
    apartados.back().barras.reset();
    if (c.datosRevision && c.revision) {
        apartados.push_back(quilmer::ApartadoRevision(*c.datosRevision, *c.revision, c.formato));
    }
    for (const quilmer::Apartado& apartado : apartados) {
        PapelApartado::Componer(m, apartado, DeUtf8(apartado.titulo), PapelApartado::Nivel::Apartado);
    }
    m.Parrafo(u"Estimación del transportista con los costes de su propio vehículo. No es asesoramiento jurídico "
              u"ni sustituye a lo pactado en el contrato."_s,
              7.5, false, kGris);
}

} // namespace

bool Escribir(const Contenido& contenido, QPagedPaintDevice& dispositivo) {
    const QString pie = InformacionAplicacion::Titulo() + u" · "_s + kTitulo + u" · "_s + contenido.nombre;
    return Maquetacion::Escribir(dispositivo, pie,
                                 [&](Maquetacion& maquetacion, const auto&) { Componer(maquetacion, contenido); });
}

void Imprimir(QWidget& ventana, const QString& archivo, const Contenido& contenido) {
    // Narrow margins at the head and foot: the whole justification stays on one sheet.
    Papel::Destino destino(&ventana, Papel::Salida::Porte, archivo, contenido.nombre, kTitulo, QPageLayout::Portrait,
                           {15, 10, 15, 8});
    if (!destino.elegido()) {
        return;
    }
    const bool pintado = destino.dispositivo() != nullptr && Escribir(contenido, *destino.dispositivo());
    if (const QString fallo = destino.Terminar(pintado); !fallo.isEmpty()) {
        MostrarError(&ventana, fallo);
    }
}

} // namespace JustificacionPorte
