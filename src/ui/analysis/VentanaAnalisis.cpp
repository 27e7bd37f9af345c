/*
 * Shows the analysis of the open calculation in three tabs and puts it on paper, in a PDF or in a
 * PNG. Actualizar works out m_resultado and the edition sentences from the document, while
 * LeerTarifa applies a newly typed rate to the stored result; both end in MostrarPaginas, which
 * prepares the texts and fills the pages. Pintar prepares them again from the same members, so
 * paper follows what was last worked out. Printing and the PDF share Pintar, whereas the PNG is a
 * picture of the current tab.
 */
#include "ui/analysis/VentanaAnalisis.h"

#include "ui/analysis/AvisoEdicion.h"
#include "ui/analysis/PaginaApartado.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoGuardar.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Papel.h"
#include "ui/printing/PapelApartado.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"
#include "ui/window/Documento.h"

#include "analysis/Ediciones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

VentanaAnalisis::VentanaAnalisis(const Documento& documento, const quilmer::FormatoNumero& formato, QWidget* padre)
    : QWidget(padre, Qt::Window), m_documento(documento), m_formato(formato), m_pestanas(new QTabWidget(this)),
      m_comparacion(new PaginaApartado(u"paginaComparacion"_s, u"tblComparacion"_s, u"chartComparacion"_s)),
      m_kilometraje(new PaginaApartado(u"paginaKilometraje"_s, u"tblKilometraje"_s, u"chartKilometraje"_s)),
      m_sensibilidad(new PaginaApartado(u"paginaSensibilidad"_s, u"tblSensibilidad"_s, u"chartSensibilidad"_s)),
      m_cajaTarifa(new QLineEdit) {
    setObjectName(u"frmAnalisis"_s);
    setWindowTitle(u"Análisis"_s);
    setWindowIcon(InformacionAplicacion::Icono());
    m_pestanas->setObjectName(u"tabAnalisis"_s);
    // The tabs must be added in the order of Pestana's values, because Mostrar casts one straight
    // to a tab index. addTab also gives the pages, made without a parent, to the tab widget.
    m_pestanas->addTab(m_comparacion, u"Comparación con el Almadrel"_s);
    m_pestanas->addTab(m_kilometraje, u"Coste según el kilometraje"_s);
    m_pestanas->addTab(m_sensibilidad, u"Sensibilidad"_s);

    // The freight rate: read as typed, answered beside the box.
    auto* fila = new QHBoxLayout;
    auto* etiqueta = new QLabel(u"Tarifa (euros por kilómetro en carga):"_s, m_kilometraje);
    m_cajaTarifa->setParent(m_kilometraje);
    m_cajaTarifa->setObjectName(u"TextTarifa"_s);
    m_cajaTarifa->setFixedWidth(m_cajaTarifa->fontMetrics().horizontalAdvance(u"0000,000"_s) + 16);
    m_cajaTarifa->setAlignment(Qt::AlignRight);
    etiqueta->setBuddy(m_cajaTarifa);
    // textChanged fires on every change of the text, so the analysis follows the typing and
    // LeerTarifa also gets half-typed numbers.
    connect(m_cajaTarifa, &QLineEdit::textChanged, this, &VentanaAnalisis::LeerTarifa);
    auto* equilibrio = new QLabel(m_kilometraje);
    // The name has to match the sentence's own: otherwise the sentence would land in the column
    // under the heading and this label would stay empty.
    m_kilometraje->Ubicar("lblEquilibrio", equilibrio);
    fila->addWidget(etiqueta);
    fila->addWidget(m_cajaTarifa);
    fila->addSpacing(16);
    fila->addWidget(equilibrio, 1);
    m_kilometraje->AnadirControles(fila);

    // What the comparison compares with, and whether there is something newer.
    m_avisoEdicion = new AvisoEdicion(m_comparacion);
    connect(m_avisoEdicion, &AvisoEdicion::Comparar, this, &VentanaAnalisis::CompararConEdicionActual);
    auto* filaEdicion = new QHBoxLayout;
    filaEdicion->addWidget(m_avisoEdicion);
    m_comparacion->AnadirControles(filaEdicion);

    auto* imprimir = new QPushButton(u"Imprimir"_s, this);
    imprimir->setObjectName(u"cmbImprimir"_s);
    connect(imprimir, &QPushButton::clicked, this, &VentanaAnalisis::Imprimir);
    auto* exportar = new QPushButton(u"Exportar"_s, this);
    exportar->setObjectName(u"cmbExportar"_s);
    connect(exportar, &QPushButton::clicked, this, &VentanaAnalisis::Exportar);
    auto* cerrar = new QPushButton(u"Cerrar"_s, this);
    cerrar->setObjectName(u"cmbCerrar"_s);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(imprimir);
    botones->addWidget(exportar);
    botones->addWidget(cerrar);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(m_pestanas, 1);
    columna->addLayout(botones);
    // Room for a sentence, the freight-rate row and a chart view that scrolls; below it the chart
    // would have no room left to read.
    setMinimumSize(820, 600);
    resize(1100, 760);
}

QString VentanaAnalisis::Titulo(const std::string& texto) const {
    const QString vehiculo = DeUtf8(m_documento.calculo().ValoresO.T(1).Txt());
    // “Sensibilidad” with the vehicle “Furgón” gives “Sensibilidad — Furgón”; without a vehicle
    // the text stands alone, with no dash left at its end.
    return vehiculo.isEmpty() ? DeUtf8(texto) : DeUtf8(texto) + u" — "_s + vehiculo;
}

void VentanaAnalisis::Mostrar(Pestana pestana) {
    m_pestanas->setCurrentIndex(static_cast<int>(pestana));
    // Shown before Actualizar, which closes the window when no document is open; the other way
    // round, show() would bring it back after that close.
    show();
    Actualizar();
    raise();
    activateWindow();
}

void VentanaAnalisis::Actualizar() {
    if (!m_documento.abierto()) {
        close();
        return;
    }
    m_resultado = quilmer::Analizar(m_documento.calculo(), m_tarifa.valor);
    const quilmer::EdicionesEncontradas ediciones = BuscarEdiciones();
    // Kept in a member because Pintar later prints the same sentences that the notice shows now.
    m_frasesEdicion = quilmer::FrasesEdicion(m_documento.calculo(), EntornoEdiciones(ediciones));
    m_avisoEdicion->Mostrar(m_frasesEdicion);
    MostrarPaginas();
}

void VentanaAnalisis::LeerTarifa() {
    m_tarifa = quilmer::LeerTarifa(AUtf8(m_cajaTarifa->text()), m_formato);
    // Listeners hear of the new rate even with no document open; only the recalculation below
    // needs one.
    emit TarifaCambiada(m_tarifa.valor);
    if (m_documento.abierto()) {
        // Changes the stored result in place, so that a keystroke runs neither Analizar nor the
        // search for editions again.
        quilmer::CambiarTarifa(m_resultado, m_documento.calculo(), m_tarifa.valor);
        MostrarPaginas();
    }
}

void VentanaAnalisis::MostrarPaginas() {
    const quilmer::PresentacionAnalisis presentacion = quilmer::PresentarAnalisis(m_resultado, m_tarifa, m_formato);
    // The kinds of transport not paid by the kilometre have no break-even.
    m_cajaTarifa->setEnabled(analisis() && analisis()->conCostePorKm);
    m_comparacion->Mostrar(presentacion.comparacion, Titulo(presentacion.comparacion.titulo));
    m_kilometraje->Mostrar(presentacion.kilometraje, Titulo(presentacion.kilometraje.titulo));
    m_sensibilidad->Mostrar(presentacion.sensibilidad, Titulo(presentacion.sensibilidad.titulo));
}

// On paper the three tabs are drawn from the same presentation, as the report draws them: every legend
// whole, every figure as text, and the comparison under the sentences on its reference the tab shows.
bool VentanaAnalisis::Pintar(QPagedPaintDevice& dispositivo) const {
    quilmer::PresentacionAnalisis presentacion = quilmer::PresentarAnalisis(m_resultado, m_tarifa, m_formato);
    // `presentacion` is local to this call, so putting the edition sentences in front changes the
    // paper and not the tab. It also outlives the call to Escribir, which receives pointers into
    // it.
    std::vector<quilmer::Frase>& frases = presentacion.comparacion.frases;
    frases.insert(frases.begin(), m_frasesEdicion.begin(), m_frasesEdicion.end());
    const QString vehiculo = DeUtf8(m_documento.calculo().ValoresO.T(1).Txt());
    return PapelApartado::Escribir({{&presentacion.comparacion, Titulo(presentacion.comparacion.titulo)},
                                    {&presentacion.kilometraje, Titulo(presentacion.kilometraje.titulo)},
                                    {&presentacion.sensibilidad, Titulo(presentacion.sensibilidad.titulo)}},
                                   InformacionAplicacion::Titulo() + u" · Análisis · "_s + vehiculo, dispositivo);
}

QString VentanaAnalisis::NombrePropuesto() const {
    return Papel::NombreCalculo(m_documento.archivo(), m_documento.calculo(), u"Cálculo"_s) + u" - Análisis"_s;
}

void VentanaAnalisis::Imprimir() {
    Papel::Destino destino(this, Papel::Salida::Analisis, m_documento.archivo(), NombrePropuesto(), windowTitle());
    if (!destino.elegido()) {
        return;
    }
    const bool pintado = destino.dispositivo() != nullptr && Pintar(*destino.dispositivo());
    // Terminar runs even when there was no device or the painting failed: it is told the outcome
    // and returns the message to show, empty when there is nothing to report.
    if (const QString fallo = destino.Terminar(pintado); !fallo.isEmpty()) {
        MostrarError(this, fallo);
    }
}

// PDF: the three tabs, as printed; PNG: the tab on display.
void VentanaAnalisis::Exportar() {
    DialogoGuardar dialogo(this, u"Exportar el análisis"_s);
    const QString filtroPdf = u"Documento PDF, las tres pestañas (*.pdf)"_s;
    const QString filtroPng = u"Imagen PNG, la pestaña a la vista (*.png)"_s;
    dialogo.setNameFilters({filtroPdf, filtroPng});
    dialogo.setDefaultSuffix(u"pdf"_s);
    // The dialog adds the default suffix to a name typed without one, and the extension decides
    // the format further down, so the suffix has to follow the filter: “informe” under the PNG
    // filter becomes “informe.png”.
    connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo, filtroPng](const QString& filtro) {
        dialogo.setDefaultSuffix(filtro == filtroPng ? u"png"_s : u"pdf"_s);
    });
    dialogo.setDirectory(Papel::Carpeta(Papel::Salida::Analisis, m_documento.archivo()));
    dialogo.selectFile(NombrePropuesto() + u".pdf"_s);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return;
    }
    const QString archivo = dialogo.selectedFiles().constFirst();
    // Done before anything is written, so the folder is remembered even if saving then fails.
    Papel::RecordarCarpeta(Papel::Salida::Analisis, archivo);
    // The extension of the final name decides, not the filter, and its case does not matter:
    // “x.PNG” comes this way too.
    if (archivo.endsWith(u".png"_s, Qt::CaseInsensitive)) {
        // grab() draws the tab at its present size on screen, so whatever is scrolled out of view
        // is not in the picture.
        if (const QString fallo = Papel::GrabarPng(m_pestanas->currentWidget()->grab().toImage(), archivo);
            !fallo.isEmpty()) {
            MostrarError(this, fallo);
        }
        return;
    }
    Papel::Pdf pdf(archivo, windowTitle());
    // When the file did not open, Pintar is skipped and its device left untouched, yet Terminar
    // still gets false and can return a message.
    if (const QString fallo = pdf.Terminar(pdf.abierto() && Pintar(*pdf.dispositivo())); !fallo.isEmpty()) {
        MostrarError(this, fallo);
    }
}
