/*
 * Prices a transport job on the costs of the open calculation and revises an agreed price as
 * diesel changes, on two tabs that recompute as the user types. The constructor builds the tabs,
 * fills in the document's yearly hours and days, then connects the boxes to Actualizar. Actualizar
 * runs one way: the yearly figures give m_terminos, these and the job's boxes give m_porte, and
 * its price, or the agreed one, feeds m_revision. Results are cleared before being worked out
 * again, so an empty one cannot be had from the present input. Printing takes the stored results
 * through Justificacion.
 */
#include "ui/analysis/VentanaPorte.h"

#include "analysis/PresentacionPorte.h"
#include "ui/analysis/PaginaApartado.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/JustificacionPorte.h"
#include "ui/printing/Papel.h"
#include "ui/widgets/Formato.h"
#include "ui/window/Documento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using quilmer::EntradaPorte;

namespace {

// The object name of each input box, by EntradaPorte.
constexpr std::array<QStringView, quilmer::kNumEntradasPorte> kNombresCajas{
    u"TextKmCarga",       u"TextKmVacio",     u"TextHoras",          u"TextDias",
    u"TextPeajes",        u"TextOtros",       u"TextMargen",         u"TextPrecio",
    u"TextHorasAnuales",  u"TextDiasAnuales", u"TextPrecioAcordado", u"TextGasoleoAcordado",
    u"TextGasoleoActual", u"TextVariacion",   u"TextUmbral",         u"TextFactor"};

// Background of a box whose text Leer finds wrong; the next good reading takes it away again.
const QColor kColorError(255, 215, 215);

// Wraps its text because several messages can arrive together, one to a line, in a narrow column.
QLabel* Error(const QString& nombre, QWidget* padre) {
    auto* error = new QLabel(padre);
    error->setObjectName(nombre);
    error->setWordWrap(true);
    QPalette paleta = error->palette();
    paleta.setColor(QPalette::WindowText, QColor(180, 0, 0));
    error->setPalette(paleta);
    return error;
}

void MostrarEn(PaginaApartado& pagina, const quilmer::Apartado& apartado) {
    pagina.Mostrar(apartado, DeUtf8(apartado.titulo));
}

} // namespace

VentanaPorte::VentanaPorte(const Documento& documento, quilmer::FormatoNumero formato, QWidget* padre)
    : QWidget(padre, Qt::Window), m_documento(documento), m_formato(std::move(formato)),
      m_pestanas(new QTabWidget(this)) {
    setObjectName(u"frmPorte"_s);
    setWindowTitle(u"Precio de un porte"_s);
    setWindowIcon(InformacionAplicacion::Icono());
    m_pestanas->setObjectName(u"tabPorte"_s);
    // The order of these two calls matters: CrearRevision takes the width of m_cajas[0], which
    // CrearCoste has to have made by then.
    m_pestanas->addTab(CrearCoste(), u"Coste del porte"_s);
    m_pestanas->addTab(CrearRevision(), u"Revisión por gasóleo"_s);

    auto* imprimir = new QPushButton(u"Imprimir"_s, this);
    imprimir->setObjectName(u"cmbImprimir"_s);
    connect(imprimir, &QPushButton::clicked, this, &VentanaPorte::Imprimir);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(imprimir);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(m_pestanas);
    capas->addLayout(botones);

    const JornadaTecleada& jornada = m_documento.jornada();
    // A figure the document does not hold leaves its box empty, and the default shows there as a
    // placeholder. This comes before the boxes are connected, so filling them does not set off
    // Actualizar halfway through the constructor.
    for (const auto& [entrada, valor] : {std::pair(EntradaPorte::HorasAnuales, jornada.horasAnuales),
                                         std::pair(EntradaPorte::DiasAnuales, jornada.diasAnuales)}) {
        if (valor) {
            m_cajas[static_cast<std::size_t>(entrada)]->setText(DeUtf8(quilmer::FormatearLimite(*valor, m_formato)));
        }
    }
    // By now m_cajas has no null left: ten boxes come from CrearCoste and six from CrearRevision,
    // the last of them the line edit inside the factor's combo box. A new EntradaPorte needs a box
    // on one of the tabs, or this loop and Leer meet a null pointer.
    for (QLineEdit* caja : m_cajas) {
        connect(caja, &QLineEdit::textChanged, this, &VentanaPorte::Actualizar);
    }
    resize(1120, 900);
}

// Makes the box for one input and files it in m_cajas under that input's index, which is how Leer
// and Actualizar find it later. The caller places it in a layout.
QLineEdit* VentanaPorte::NuevaCaja(EntradaPorte entrada, QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(kNombresCajas[static_cast<std::size_t>(entrada)].toString());
    caja->setAlignment(Qt::AlignRight);
    // Wide enough for eight digits with their separators and three decimals, plus 16 pixels for
    // the frame and margins.
    caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(u"00.000.000,000"_s) + 16);
    m_cajas[static_cast<std::size_t>(entrada)] = caja;
    return caja;
}

QWidget* VentanaPorte::CrearCoste() {
    auto* pagina = new QWidget;
    auto* formulario = new QGridLayout;
    // Adds label, box and unit as a new row of the grid it is given; rowCount grows with each row,
    // so the calls stack downwards in the order they are made. The grid is a parameter because the
    // yearly figures go in a group box of their own.
    const auto fila = [&](QGridLayout* rejilla, EntradaPorte entrada) {
        const quilmer::LimitePorte& limite = quilmer::Limite(entrada);
        const int n = rejilla->rowCount();
        auto* etiqueta = new QLabel(DeUtf8(limite.numero.rotulo) + u":"_s, pagina);
        QLineEdit* caja = NuevaCaja(entrada, pagina);
        etiqueta->setBuddy(caja);
        rejilla->addWidget(etiqueta, n, 0);
        rejilla->addWidget(caja, n, 1);
        rejilla->addWidget(new QLabel(DeUtf8(limite.numero.unidad), pagina), n, 2);
    };
    for (const EntradaPorte entrada :
         {EntradaPorte::KmCarga, EntradaPorte::KmVacio, EntradaPorte::Horas, EntradaPorte::Dias, EntradaPorte::Peajes,
          EntradaPorte::Otros, EntradaPorte::Margen, EntradaPorte::Precio}) {
        fila(formulario, entrada);
    }
    auto* ano = new QGroupBox(u"El año de trabajo del vehículo"_s, pagina);
    auto* rejillaAno = new QGridLayout(ano);
    // These widgets are made as children of the page, but adding them to a layout installed on the
    // group box moves them under the group box.
    fila(rejillaAno, EntradaPorte::HorasAnuales);
    fila(rejillaAno, EntradaPorte::DiasAnuales);
    // The defaults are placeholders and not text, so an empty box can still be told from a typed
    // figure that happens to equal the default.
    m_cajas[static_cast<std::size_t>(EntradaPorte::HorasAnuales)]->setPlaceholderText(
        DeUtf8(quilmer::FormatearLimite(quilmer::kHorasAnualesPorDefecto, m_formato)));
    m_cajas[static_cast<std::size_t>(EntradaPorte::DiasAnuales)]->setPlaceholderText(
        DeUtf8(quilmer::FormatearLimite(quilmer::kDiasAnualesPorDefecto, m_formato)));

    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(formulario);
    izquierda->addWidget(ano);
    m_errorCoste = Error(u"lblErrorPorte"_s, pagina);
    // Measured once the rows are in: a long message then wraps under the form instead of widening
    // the column and squeezing the page beside it.
    m_errorCoste->setMaximumWidth(formulario->sizeHint().width() + 40);
    izquierda->addWidget(m_errorCoste);
    izquierda->addStretch();

    m_paginaCoste = new PaginaApartado(u"paginaPorte"_s, u"tblPorte"_s, u"grfPorte"_s, pagina);
    auto* capas = new QHBoxLayout(pagina);
    capas->addLayout(izquierda);
    capas->addWidget(m_paginaCoste, 1);
    return pagina;
}

QWidget* VentanaPorte::CrearRevision() {
    auto* pagina = new QWidget;
    auto* formulario = new QGridLayout;
    // Takes the box ready made, unlike its namesake in CrearCoste, because the factor's row holds
    // a combo box and the others a line edit.
    const auto fila = [&](EntradaPorte entrada, QWidget* caja) {
        const quilmer::LimitePorte& limite = quilmer::Limite(entrada);
        const int n = formulario->rowCount();
        auto* etiqueta = new QLabel(DeUtf8(limite.numero.rotulo) + u":"_s, pagina);
        etiqueta->setBuddy(caja);
        formulario->addWidget(etiqueta, n, 0);
        formulario->addWidget(caja, n, 1);
        formulario->addWidget(new QLabel(DeUtf8(limite.numero.unidad), pagina), n, 2);
    };
    for (const EntradaPorte entrada : {EntradaPorte::PrecioAcordado, EntradaPorte::GasoleoAcordado,
                                       EntradaPorte::GasoleoActual, EntradaPorte::Variacion, EntradaPorte::Umbral}) {
        fila(entrada, NuevaCaja(entrada, pagina));
    }
    m_cajas[static_cast<std::size_t>(EntradaPorte::Umbral)]->setPlaceholderText(
        DeUtf8(quilmer::FormatearLimite(quilmer::kUmbralPorDefecto, m_formato)));
    // The three classes to pick from, or another factor typed; empty is the vehicle's own.
    m_factor = new QComboBox(pagina);
    m_factor->setObjectName(u"cmbFactor"_s);
    // Has to come before the completer and the lineEdit() calls below: a combo box that is not
    // editable has no line edit.
    m_factor->setEditable(true);
    // Pressing Enter on a typed factor does not add it to the list.
    m_factor->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is read as typed: no completion turns a typed "0" into 0,1.
    m_factor->setCompleter(nullptr);
    for (const double factor : {0.1, 0.2, 0.3}) {
        m_factor->addItem(DeUtf8(quilmer::FormatearLimite(factor, m_formato)));
    }
    // Adding the first item to an empty combo box selects it. Without this line the window would
    // open with 0,1 as if the user had picked it, and the vehicle's own factor would not be used.
    m_factor->setCurrentIndex(-1);
    m_factor->lineEdit()->setObjectName(kNombresCajas[static_cast<std::size_t>(EntradaPorte::Factor)].toString());
    m_factor->setFixedWidth(m_cajas[0]->width());
    // With its line edit filed here, the factor is read, coloured and connected like any other
    // box, whether it was typed or picked.
    m_cajas[static_cast<std::size_t>(EntradaPorte::Factor)] = m_factor->lineEdit();
    fila(EntradaPorte::Factor, m_factor);
    m_factorVehiculo = new QLabel(pagina);
    m_factorVehiculo->setObjectName(u"lblFactorVehiculo"_s);
    m_factorVehiculo->setWordWrap(true);

    auto* nota = new QLabel(u"Escriba los dos precios del gasóleo o la variación publicada. Sin precio acordado "
                            u"se revisa el precio ofrecido del porte o, sin él, el precio con margen."_s,
                            pagina);
    nota->setWordWrap(true);
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(formulario);
    izquierda->addWidget(m_factorVehiculo);
    izquierda->addWidget(nota);
    m_errorRevision = Error(u"lblErrorRevision"_s, pagina);
    izquierda->addWidget(m_errorRevision);
    izquierda->addStretch();
    const int ancho = formulario->sizeHint().width() + 40;
    for (QLabel* etiqueta : {m_factorVehiculo, nota, m_errorRevision}) {
        etiqueta->setMaximumWidth(ancho);
    }

    m_paginaRevision = new PaginaApartado(u"paginaRevision"_s, u"tblRevision"_s, u"grfRevision"_s, pagina);
    auto* capas = new QHBoxLayout(pagina);
    capas->addLayout(izquierda);
    capas->addWidget(m_paginaRevision, 1);
    return pagina;
}

// The focus goes to the first box when the window was hidden; if it is already on screen, the
// user's place is kept.
void VentanaPorte::Mostrar() {
    if (!isVisible()) {
        m_cajas[static_cast<std::size_t>(EntradaPorte::KmCarga)]->setFocus();
    }
    show();
    Actualizar();
    raise();
    activateWindow();
}

QString VentanaPorte::Texto(double x, int decimales) const {
    return DeUtf8(quilmer::FormatearDecimales(x, decimales, m_formato));
}

// Reads one box by its own limits and colours it to match. Messages gather in `error`, one per
// line, in the order the boxes are read: a second wrong box adds a line break and its text after
// the first. An empty result leaves the caller to choose between a default and "not given".
std::optional<double> VentanaPorte::Leer(EntradaPorte entrada, std::string& error) {
    QLineEdit* caja = m_cajas[static_cast<std::size_t>(entrada)];
    quilmer::NumeroLeido lectura = quilmer::LeerEntradaPorte(entrada, AUtf8(caja->text()), m_formato);
    QPalette paleta = caja->palette();
    // The normal colour comes from the window's palette, since the box's own may still hold the
    // error colour from the reading before.
    paleta.setColor(QPalette::Base, lectura.mensaje.empty() ? palette().color(QPalette::Base) : kColorError);
    caja->setPalette(paleta);
    if (!lectura.mensaje.empty()) {
        error += (error.empty() ? "" : "\n") + lectura.mensaje;
    }
    return lectura.valor;
}

// Runs on each change of a box and whenever the window is shown. The two tabs keep separate error
// texts: a wrong toll on the first does not stop the revision of a price typed on the second. A
// wrong yearly figure stops both, as neither can do without m_terminos.
void VentanaPorte::Actualizar() {
    if (!m_documento.abierto()) {
        close();
        return;
    }
    std::string error;
    const std::optional<double> horasAnuales = Leer(EntradaPorte::HorasAnuales, error);
    const std::optional<double> diasAnuales = Leer(EntradaPorte::DiasAnuales, error);
    const JornadaTecleada tecleada{horasAnuales, diasAnuales};
    m_jornada = tecleada.Jornada();
    m_terminos.reset();
    if (error.empty()) {
        const quilmer::TerminosOError terminos = quilmer::CalcularTerminos(m_documento.calculo(), m_jornada);
        m_terminos = terminos.terminos;
        error = quilmer::MensajeTerminos(terminos.fallo, m_jornada, m_formato);
        // Comparing with the document keeps figures it already holds from being announced again,
        // and figures that give no terms are not announced at all.
        if (m_terminos && tecleada != m_documento.jornada()) {
            // What was typed is kept; an empty box forgets it.
            emit JornadaCambiada(tecleada);
        }
    }

    quilmer::DatosPorte datos;
    // An empty amount counts as zero. Days and offered price stay optional instead, because there
    // "not given" differs from 0: the days have a default worked out from the hours, and without a
    // price there is no offer to judge.
    datos.kmCarga = Leer(EntradaPorte::KmCarga, error).value_or(0);
    datos.kmVacio = Leer(EntradaPorte::KmVacio, error).value_or(0);
    datos.horas = Leer(EntradaPorte::Horas, error).value_or(0);
    datos.dias = Leer(EntradaPorte::Dias, error);
    datos.peajes = Leer(EntradaPorte::Peajes, error).value_or(0);
    datos.otros = Leer(EntradaPorte::Otros, error).value_or(0);
    datos.margen = Leer(EntradaPorte::Margen, error).value_or(0);
    datos.precio = Leer(EntradaPorte::Precio, error);
    // Shows the days that go with the hours typed and the working year, so it has to follow both
    // readings.
    m_cajas[static_cast<std::size_t>(EntradaPorte::Dias)]->setPlaceholderText(
        Texto(quilmer::DiasPorDefecto(datos.horas, m_jornada), 0));
    // Nothing typed yet is no mistake: the sentence asks for the kilometres.
    const bool sinKm = m_cajas[static_cast<std::size_t>(EntradaPorte::KmCarga)]->text().trimmed().isEmpty() &&
                       m_cajas[static_cast<std::size_t>(EntradaPorte::KmVacio)]->text().trimmed().isEmpty();
    // The figures are checked against one another once each has been read well on its own, so the
    // user is not told twice about the same box.
    if (error.empty() && !sinKm) {
        error = quilmer::ComprobarPorte(datos, m_formato);
    }
    m_porte.reset();
    if (error.empty() && !sinKm && m_terminos) {
        m_porte = quilmer::CalcularPorte(*m_terminos, datos, m_jornada);
    }
    MostrarCoste(error);

    std::string errorRevision;
    quilmer::DatosRevision revision;
    const std::optional<double> acordado = Leer(EntradaPorte::PrecioAcordado, errorRevision);
    revision.gasoleoAcordado = Leer(EntradaPorte::GasoleoAcordado, errorRevision);
    revision.gasoleoActual = Leer(EntradaPorte::GasoleoActual, errorRevision);
    revision.variacion = Leer(EntradaPorte::Variacion, errorRevision);
    revision.umbral = Leer(EntradaPorte::Umbral, errorRevision).value_or(quilmer::kUmbralPorDefecto);
    revision.factor = Leer(EntradaPorte::Factor, errorRevision);
    // Shows the price that will be revised while the box is empty; the same expression is used
    // below, so the figure shown and the one revised agree.
    m_cajas[static_cast<std::size_t>(EntradaPorte::PrecioAcordado)]->setPlaceholderText(
        m_porte ? Texto(quilmer::Euros(m_porte->precioRevisable), 2) : QString());
    if (acordado) {
        revision.precio = *acordado;
    } else if (m_porte) {
        // An agreed price typed by the user goes before this one.
        revision.precio = quilmer::Euros(m_porte->precioRevisable);
    } else if (errorRevision.empty()) {
        // Asks for a price unless another box on this tab is already wrong. Where revision.precio
        // is left unset, the error text is not empty, and that keeps MostrarRevision from
        // calculating with it.
        errorRevision = "Escriba el precio acordado, o complete el porte en la pestaña «Coste del porte».";
    }
    // Has to be set before MostrarRevision, which dereferences it without a check.
    m_datosRevision = revision;
    MostrarRevision(std::move(errorRevision));
}

void VentanaPorte::MostrarCoste(const std::string& error) {
    m_errorCoste->setText(DeUtf8(error));
    // m_porte is worked out from m_terminos in the same pass, so whenever it holds a value
    // m_terminos does too.
    MostrarEn(*m_paginaCoste, m_porte ? quilmer::ApartadoPorte(*m_terminos, *m_porte, m_formato)
                                      : quilmer::ApartadoPortePendiente(!error.empty()));
}

// Finishes the revision and shows it. The vehicle's own factor is looked up first: its placeholder
// is wanted even when nothing can be calculated, and both the check and the calculation need to
// know whether there is one.
void VentanaPorte::MostrarRevision(std::string error) {
    const std::optional<double> vehiculo = quilmer::FactorVehiculo(m_documento.calculo());
    m_factorVehiculo->setText(DeUtf8(quilmer::MotivoFactorVehiculo(m_documento.calculo(), m_formato)) +
                              (vehiculo ? u" Puede escribir otro."_s : QString()));
    m_factor->lineEdit()->setPlaceholderText(vehiculo ? DeUtf8(quilmer::FormatearLimite(*vehiculo, m_formato))
                                                      : QString());
    // With neither diesel price nor variation typed, the tab has simply not been started, so the
    // checks are skipped and no error is raised for the missing figures.
    const bool sinGasoleo =
        !m_datosRevision->gasoleoAcordado && !m_datosRevision->gasoleoActual && !m_datosRevision->variacion;
    if (error.empty() && !sinGasoleo) {
        error = quilmer::ComprobarRevision(*m_datosRevision, vehiculo.has_value(), m_formato);
    }
    m_revision.reset();
    if (error.empty() && !sinGasoleo && m_terminos) {
        m_revision = quilmer::CalcularRevision(*m_datosRevision, *m_terminos, vehiculo);
    }
    m_errorRevision->setText(DeUtf8(error));
    // The pending page is told whether something has gone wrong or been typed. With no error and
    // all three diesel boxes empty it gets false; with one of them filled and no result, true.
    MostrarEn(*m_paginaRevision, m_revision ? quilmer::ApartadoRevision(*m_datosRevision, *m_revision, m_formato)
                                            : quilmer::ApartadoRevisionPendiente(!error.empty() || !sinGasoleo));
}

// Gathers the results of the last Actualizar without recalculating. The content holds a pointer to
// the document's calculation, so it is to be used while that calculation stays open, as Imprimir
// does at once.
std::optional<JustificacionPorte::Contenido> VentanaPorte::Justificacion() const {
    if (!m_terminos || !m_porte) {
        return std::nullopt;
    }
    // The revision's inputs go in only together with its result; with no revision both are empty,
    // though m_datosRevision itself still holds what was typed.
    return JustificacionPorte::Contenido{&m_documento.calculo(),
                                         Papel::NombreCalculo(m_documento.archivo(), m_documento.calculo(), u"Porte"_s),
                                         QDate::currentDate(),
                                         m_formato,
                                         m_jornada,
                                         *m_terminos,
                                         *m_porte,
                                         m_revision ? m_datosRevision : std::nullopt,
                                         m_revision};
}

void VentanaPorte::Imprimir() {
    const std::optional<JustificacionPorte::Contenido> contenido = Justificacion();
    if (!contenido) {
        MostrarError(this, u"Complete los datos del porte antes de imprimir."_s);
        return;
    }
    JustificacionPorte::Imprimir(*this, m_documento.archivo(), *contenido);
}
