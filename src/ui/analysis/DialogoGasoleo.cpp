/*
 * Changes the fuel price of many saved calculations at once, in two steps. Previsualizar reads the
 * boxes and works out each file's change in a background task, whose results come back through a
 * mailbox and become table rows. accept then saves the rows marked for it in a second task, and
 * TerminarGrabacion writes the summary and closes the dialog. The row number links everything: row
 * i of the preview is entry i of m_filas, and each saving result carries that i. m_nuevo holds a
 * price only after it has passed the checks, and accept does nothing without it.
 */
#include "ui/analysis/DialogoGasoleo.h"

#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Bloqueo.h"
#include "ui/widgets/Formato.h"

#include "model/Catalogo.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr quilmer::CampoId kPrecio{quilmer::Hoja::V, 3};
constexpr quilmer::CampoId kDescuento{quilmer::Hoja::V, 6};

// Whether each file is saved, and why not, beside its name: what the user decides on comes first.
const QStringList kTitulos{u"Archivo"_s,
                           u"Se graba"_s,
                           u"Vehículo"_s,
                           u"Precio antes (€/l)"_s,
                           u"Precio después (€/l)"_s,
                           u"€ / km antes"_s,
                           u"€ / km después"_s,
                           u"Coste anual antes (€)"_s,
                           u"Coste anual después (€)"_s};
// These positions must follow the order of kTitulos. From kPrimeraCifra on, the columns hold
// figures: they are right-aligned, and Texto counts from it, so kPrimeraCifra + 2 is column 5, "€
// / km antes".
constexpr int kColumnaEstado = 1;
constexpr int kColumnaVehiculo = 2;
constexpr int kPrimeraCifra = 3;

QString Nombre(const std::string& ruta) {
    return QFileInfo(DeUtf8(ruta)).fileName();
}

// A box's figure read as every number typed outside the sheets: empty for an empty box, or the message.
quilmer::NumeroLeido Leida(const QLineEdit& caja, const quilmer::NumeroAdmitido& admitido) {
    return quilmer::LeerNumeroTecleado(AUtf8(caja.text()), admitido, FormatoLocal());
}

} // namespace

// The preview, a row per calculation as it is worked out.
class ModeloVistaPrevia : public QAbstractTableModel {
public:
    // estado is the text shown, while aGrabar is what decides on saving. enUsoPor is filled when
    // another program has the file, and such a row is not saved.
    struct Fila {
        quilmer::CambioGasoleo cambio;
        QString estado;
        bool aGrabar = false;
        QString enUsoPor;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void Vaciar() {
        beginResetModel();
        m_filas.clear();
        endResetModel();
    }
    // Returns early on an empty list because Qt's row range includes its last row: with 5 rows and
    // 3 new ones it is 5 to 7, but with none new it would run from 5 to 4, which is not valid.
    void Anadir(std::vector<Fila> nuevas) {
        if (nuevas.empty()) {
            return;
        }
        beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(nuevas.size()) - 1);
        for (Fila& fila : nuevas) {
            m_filas.push_back(std::move(fila));
        }
        endInsertRows();
    }
    const std::vector<Fila>& filas() const { return m_filas; }

    // The table is flat: a valid parent is a cell, and cells have no rows under them.
    int rowCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : static_cast<int>(m_filas.size());
    }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : static_cast<int>(kTitulos.size());
    }
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole) {
            return kTitulos.value(seccion);
        }
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    }
    QVariant data(const QModelIndex& indice, int rol) const override {
        if (!indice.isValid() || indice.row() >= rowCount()) {
            return {};
        }
        const int c = indice.column();
        const Fila& fila = m_filas[static_cast<std::size_t>(indice.row())];
        if (rol == Qt::TextAlignmentRole) {
            return QVariant::fromValue(c >= kPrimeraCifra ? Qt::AlignRight | Qt::AlignVCenter
                                                          : Qt::AlignLeft | Qt::AlignVCenter);
        }
        // A file left as it is reads greyed, whatever its figures.
        if (rol == Qt::ForegroundRole) {
            return fila.aGrabar ? QVariant()
                                : QVariant(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
        }
        // Besides the displayed text, only the first three columns answer for a tooltip, as theirs
        // are the texts that may be cut.
        if (rol != Qt::DisplayRole && !(rol == Qt::ToolTipRole && c < kPrimeraCifra)) {
            return {};
        }
        return Texto(fila, c);
    }

private:
    static QString Texto(const Fila& fila, int columna) {
        const quilmer::CambioGasoleo& cambio = fila.cambio;
        if (columna == 0) {
            return Nombre(cambio.archivo);
        }
        if (columna == kColumnaEstado) {
            return fila.estado;
        }
        // A file that failed shows only its name and its reason; its other columns stay empty, so
        // that no meaningless figures are read as results.
        if (!cambio.error.empty()) {
            return {};
        }
        const quilmer::FormatoNumero formato = FormatoLocal();
        // The decimals come from the fleet column's own description, so a cost reads with the same
        // precision wherever that description is used.
        const auto numero = [&](double x, quilmer::ColumnaFlota columna) {
            return DeUtf8(quilmer::FormatearDecimales(x, quilmer::DescripcionColumna(columna).Decimales(), formato));
        };
        // A cost per kilometre may be missing; a dash then tells it apart from a cost of zero.
        const auto opcional = [&](std::optional<double> x) {
            return x ? numero(*x, quilmer::ColumnaFlota::CosteKm) : u"—"_s;
        };
        const int decimalesPrecio = quilmer::DecimalesCampo(kPrecio);
        switch (columna) {
        case kColumnaVehiculo:
            return DeUtf8(cambio.vehiculo);
        case kPrimeraCifra:
            return DeUtf8(quilmer::FormatearDecimales(cambio.precioAntes, decimalesPrecio, formato));
        case kPrimeraCifra + 1:
            return DeUtf8(quilmer::FormatearDecimales(cambio.precioDespues, decimalesPrecio, formato));
        case kPrimeraCifra + 2:
            return opcional(cambio.costeKmAntes);
        case kPrimeraCifra + 3:
            return opcional(cambio.costeKmDespues);
        case kPrimeraCifra + 4:
            return numero(cambio.costeAnualAntes, quilmer::ColumnaFlota::CosteAnual);
        case kPrimeraCifra + 5:
            return numero(cambio.costeAnualDespues, quilmer::ColumnaFlota::CosteAnual);
        default:
            return {};
        }
    }

    std::vector<Fila> m_filas;
};

// Builds the dialog and its two background tasks, one for the preview and one for saving. Nothing
// is calculated until the user presses Enter in one of the boxes.
DialogoGasoleo::DialogoGasoleo(std::vector<quilmer::FilaFlota> filas, CalculoEnUso enUso, QWidget* parent)
    : QDialog(parent), m_filas(std::move(filas)), m_enUso(std::move(enUso)), m_vistaPrevia(new TareaFondo(this)),
      m_grabacion(new TareaFondo(this)), m_modelo(new ModeloVistaPrevia(this)) {
    setObjectName(u"dlgGasoleo"_s);
    setWindowTitle(u"Cambiar el precio del gasóleo"_s);

    m_precio = new QLineEdit(this);
    m_precio->setObjectName(u"TextPrecioGasoleo"_s);
    m_descuento = new QLineEdit(this);
    m_descuento->setObjectName(u"TextDescuentoGasoleo"_s);
    auto* rotuloPrecio = new QLabel(u"&Precio con IVA del carburante (euros / litro):"_s, this);
    rotuloPrecio->setBuddy(m_precio);
    auto* rotuloDescuento = new QLabel(u"&Descuento (euros / litro; vacío: el de cada cálculo):"_s, this);
    rotuloDescuento->setBuddy(m_descuento);
    for (QLineEdit* caja : {m_precio, m_descuento}) {
        // Wide enough for eight digits in the box's own font, plus 16 pixels.
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(u"00000000"_s) + 16);
        caja->setAlignment(Qt::AlignRight);
        connect(caja, &QLineEdit::returnPressed, this, &DialogoGasoleo::Previsualizar);
    }
    auto* cajas = new QGridLayout;
    cajas->addWidget(rotuloPrecio, 0, 0);
    cajas->addWidget(m_precio, 0, 1);
    cajas->addWidget(rotuloDescuento, 1, 0);
    cajas->addWidget(m_descuento, 1, 1);
    cajas->setColumnStretch(2, 1);

    m_tabla = new QTableView(this);
    m_tabla->setObjectName(u"tblVistaPrevia"_s);
    m_tabla->setModel(m_modelo);
    m_tabla->verticalHeader()->hide();
    m_tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setWordWrap(false);
    // The headings whole before the first preview; long names, vehicles and reasons are cut where the
    // screen is narrow (their tooltips hold them whole).
    const QFontMetrics cabecera(m_tabla->horizontalHeader()->font());
    for (int c = 0; c < kTitulos.size(); ++c) {
        m_tabla->setColumnWidth(c, cabecera.horizontalAdvance(kTitulos[c]) + 24);
    }
    m_tabla->setColumnWidth(0, 190);
    m_tabla->setColumnWidth(kColumnaEstado, 380);
    m_tabla->setColumnWidth(kColumnaVehiculo, 160);
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(u"lblAvisoGasoleo"_s);
    m_aviso->setWordWrap(true);
    // An empty text puts up the instructions.
    Avisar({}, false);
    m_progreso = new QProgressBar(this);
    m_progreso->setObjectName(u"prgGasoleo"_s);
    m_progreso->hide();

    auto* botones = new QDialogButtonBox(this);
    m_aceptar = botones->addButton(u"Aceptar"_s, QDialogButtonBox::AcceptRole);
    m_aceptar->setObjectName(u"cmbAceptar"_s);
    m_aceptar->setEnabled(false);
    // Neither button takes Enter by default, since Enter in the boxes has to start the preview and
    // not close the dialog.
    m_aceptar->setAutoDefault(false);
    QPushButton* cancelar = botones->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    cancelar->setObjectName(u"cmbCancelar"_s);
    cancelar->setAutoDefault(false);
    // accept and reject are virtual, so these reach this class's own versions: "Aceptar" starts
    // the saving instead of closing at once.
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_vistaPrevia, &TareaFondo::Progreso, this, &DialogoGasoleo::RecogerVistaPrevia);
    connect(m_vistaPrevia, &TareaFondo::Terminada, this, &DialogoGasoleo::TerminarVistaPrevia);
    connect(m_grabacion, &TareaFondo::Progreso, this, &DialogoGasoleo::RecogerGrabacion);
    // A save that runs to its end reports here with false; reject passes true when the user stops
    // it.
    connect(m_grabacion, &TareaFondo::Terminada, this, [this] { TerminarGrabacion(false); });

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(cajas);
    columna->addWidget(m_aviso);
    columna->addWidget(m_tabla, 1);
    columna->addWidget(m_progreso);
    columna->addWidget(botones);
    // Every column in view where the screen has room for them.
    int ancho = 40;
    for (int c = 0; c < kTitulos.size(); ++c) {
        ancho += m_tabla->columnWidth(c);
    }
    // For columns adding up to 1500 the wanted width is 1540: a screen 1920 wide gives 1540, one
    // 1366 wide gives 1346.
    resize(std::max(1000, std::min(ancho, screen()->availableGeometry().width() - 20)), 520);
}

// Both tasks are stopped here, while the members that their signals' slots use still exist.
DialogoGasoleo::~DialogoGasoleo() {
    m_vistaPrevia->Detener();
    m_grabacion->Detener();
}

void DialogoGasoleo::Avisar(const QString& texto, bool error) {
    m_aviso->setText(texto.isEmpty() ? u"Escriba el nuevo precio y pulse Intro para ver lo que cambia. No se graba "
                                       u"nada hasta pulsar «Aceptar»."_s
                                     : texto);
    m_aviso->setStyleSheet(error ? u"color: #c82828;"_s : QString());
}

// True when the file is the one open in the program and has unsaved changes. The names are
// compared first, so that the paths are resolved on disk only when they match; the canonical paths
// then tell apart files of the same name in different folders. Without either callback the answer
// is false.
bool DialogoGasoleo::AbiertoConCambios(const std::string& archivo) const {
    const QString abierto = m_enUso.archivo ? m_enUso.archivo() : QString();
    return !abierto.isEmpty() && QFileInfo(abierto).fileName() == Nombre(archivo) &&
           QFileInfo(abierto).canonicalFilePath() == QFileInfo(DeUtf8(archivo)).canonicalFilePath() &&
           m_enUso.conCambios && m_enUso.conCambios();
}

// What each vehicle becomes, worked out off the interface thread; nothing is written.
void DialogoGasoleo::Previsualizar() {
    // The old preview is dropped before anything is read, so that after a mistyped price there are
    // no rows or "Aceptar" left from the previous one.
    m_vistaPrevia->Cancelar();
    m_modelo->Vaciar();
    m_nuevo.reset();
    m_aceptar->setEnabled(false);
    const quilmer::NumeroLeido precio = Leida(*m_precio, quilmer::PrecioGasoleoAdmitido());
    const quilmer::NumeroLeido descuento = Leida(*m_descuento, quilmer::DescuentoGasoleoAdmitido());
    for (const quilmer::NumeroLeido* leido : {&precio, &descuento}) {
        if (!leido->mensaje.empty()) {
            Avisar(DeUtf8(leido->mensaje), true);
            return;
        }
    }
    // An empty price box is not an error: the instructions come back and nothing is calculated. An
    // empty discount goes on as no value, which is different from a discount of 0.
    if (!precio.valor) {
        Avisar({}, false);
        return;
    }
    const quilmer::NuevoGasoleo nuevo{*precio.valor, descuento.valor};
    const quilmer::FormatoNumero formato = FormatoLocal();
    // Each figure has already been checked by itself; this checks the two together.
    if (const std::string mensaje = quilmer::ComprobarNuevoGasoleo(nuevo, formato); !mensaje.empty()) {
        Avisar(DeUtf8(mensaje), true);
        return;
    }
    // Set only after every check has passed, as accept takes this as the price to save.
    m_nuevo = nuevo;
    Avisar(u"Calculando lo que cambia en cada cálculo ..."_s, false);
    // A new mailbox for each preview. The task keeps its own pointer to it, so results that a
    // cancelled preview still delivers end up in the old mailbox and not among the new rows.
    m_cambiosListos = std::make_shared<Buzon<Previsto>>();
    std::vector<std::string> archivos;
    for (const quilmer::FilaFlota& fila : m_filas) {
        archivos.push_back(fila.archivo);
    }
    // The task works on its own copies of the paths, the price and the format, and leaves its
    // results in the mailbox; it touches neither the widgets nor the model, which belong to the
    // interface thread.
    m_vistaPrevia->Empezar(
        [buzon = m_cambiosListos, archivos = std::move(archivos), nuevo, formato](TareaFondo::Avance& avance) {
            avance.Total(static_cast<int>(archivos.size()));
            for (const std::string& archivo : archivos) {
                if (avance.Cancelada()) {
                    return;
                }
                quilmer::CambioGasoleo cambio = quilmer::PrepararCambioGasoleo(archivo, nuevo, formato);
                // Only a file that would be written is asked after: a look at its lock.
                QString enUsoPor =
                    cambio.cambia && cambio.error.empty() ? EnUsoPorOtroPrograma(DeUtf8(archivo)) : QString();
                buzon->Dejar({std::move(cambio), std::move(enUsoPor)});
                avance.Hecho();
            }
        });
}

// Turns the results that have arrived since the last call into rows. The first reason that applies
// is the one shown: an error, the same price already, another program, unsaved changes here. Only
// a file with none of them is marked for saving. The unsaved changes are asked after here and not
// in the task, since that answer comes from the callbacks of the open calculation.
void DialogoGasoleo::RecogerVistaPrevia() {
    MostrarAvance(*m_progreso, *m_vistaPrevia, u"Calculando %1 de %2 cálculos"_s);
    std::vector<ModeloVistaPrevia::Fila> filas;
    for (Previsto& previsto : m_cambiosListos->Recoger()) {
        ModeloVistaPrevia::Fila fila{std::move(previsto.cambio), {}, false, std::move(previsto.enUsoPor)};
        if (!fila.cambio.error.empty()) {
            // Line breaks and repeated spaces become single spaces, because a table row shows one
            // line.
            fila.estado = u"No: "_s + DeUtf8(fila.cambio.error).replace(u"\r\n"_s, u" "_s).simplified();
        } else if (!fila.cambio.cambia) {
            fila.estado = u"No: ya tiene ese precio"_s;
        } else if (!fila.enUsoPor.isEmpty()) {
            fila.estado = u"No: "_s + AbiertoEnOtroPrograma(fila.enUsoPor);
        } else if (AbiertoConCambios(fila.cambio.archivo)) {
            fila.estado = u"No: abierto con cambios sin guardar"_s;
        } else {
            fila.estado = u"Sí"_s;
            fila.aGrabar = true;
        }
        filas.push_back(std::move(fila));
    }
    m_modelo->Anadir(std::move(filas));
}

// Counts the marked rows and only now enables "Aceptar", so that a half-made preview cannot be
// saved. With 0 marked the button stays disabled; with 1 the sentence is in the singular.
void DialogoGasoleo::TerminarVistaPrevia() {
    m_progreso->hide();
    const auto aGrabar = std::ranges::count_if(m_modelo->filas(), &ModeloVistaPrevia::Fila::aGrabar);
    Avisar(aGrabar == 1 ? u"Se grabará 1 cálculo al pulsar «Aceptar»."_s
                        : u"Se grabarán %1 cálculos al pulsar «Aceptar»."_s.arg(TextoCuenta(aGrabar)),
           false);
    m_aceptar->setEnabled(aGrabar > 0);
}

// Saves each calculation that changes, one by one off the interface thread; one that cannot be saved
// keeps its bytes and the others go on.
void DialogoGasoleo::accept() {
    // Also covers calls that do not come from the button: nothing is saved while a task is running
    // or before a valid price has been previewed.
    if (m_vistaPrevia->activa() || m_grabacion->activa() || !m_nuevo) {
        return;
    }
    std::vector<std::pair<std::size_t, quilmer::CambioGasoleo>> aGrabar;
    const std::vector<ModeloVistaPrevia::Fila>& filas = m_modelo->filas();
    // Rows left out on purpose go straight into the results, without passing through the task, so
    // that the summary can give the reason. Those with an error or without a change are skipped
    // and do not appear in it.
    m_resultados.clear();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const quilmer::CambioGasoleo& cambio = filas[i].cambio;
        if (!cambio.cambia || !cambio.error.empty()) {
            continue;
        }
        // Left as the preview said, even if the other program has closed it since.
        if (!filas[i].enUsoPor.isEmpty()) {
            m_resultados.push_back({i, {}, false, filas[i].enUsoPor});
            continue;
        }
        // Asked again now: the user may have edited it while the preview was on screen.
        if (!filas[i].aGrabar || AbiertoConCambios(cambio.archivo)) {
            m_resultados.push_back({i, {}, true, {}});
            continue;
        }
        // The row number travels with the change, as the position in this shorter list no longer
        // matches the table: if rows 0 and 2 are saved, the second entry is still 2.
        aGrabar.emplace_back(i, cambio);
    }
    // The boxes are locked during the save and not enabled again, since the dialog closes when it
    // ends.
    for (QWidget* control : std::initializer_list<QWidget*>{m_precio, m_descuento, m_aceptar}) {
        control->setEnabled(false);
    }
    m_grabados = std::make_shared<Buzon<Grabado>>();
    // Taken before the next statement moves the list into the task and leaves it without its
    // entries.
    m_porGrabar = aGrabar.size();
    // The price, the format and the time are captured once, so every file of this save gets the
    // same ones.
    m_grabacion->Empezar([buzon = m_grabados, aGrabar = std::move(aGrabar), nuevo = *m_nuevo, formato = FormatoLocal(),
                          ahora = quilmer::AhoraLocal()](TareaFondo::Avance& avance) {
        avance.Total(static_cast<int>(aGrabar.size()));
        for (const auto& [i, cambio] : aGrabar) {
            // Asked between files and never during one, so a cancelled save does not leave a file
            // half written.
            if (avance.Cancelada()) {
                return;
            }
            // Another program may have opened it since the preview: asked just before the write, and the
            // lock held while it is written, so that none opens it half-way.
            QString enUsoPor;
            const std::unique_ptr<BloqueoArchivo> bloqueo = BloquearParaEscribir(DeUtf8(cambio.archivo), enUsoPor);
            // The name filled in by the lock call decides: if another program has the file, the
            // result carries that name and nothing is written. The lock lasts until the end of
            // this turn of the loop, after the write.
            buzon->Dejar(enUsoPor.isEmpty()
                             ? Grabado{i, quilmer::GrabarCambioGasoleo(cambio, nuevo, formato, ahora), false, {}}
                             : Grabado{i, {}, false, std::move(enUsoPor)});
            avance.Hecho();
        }
    });
}

void DialogoGasoleo::RecogerGrabacion() {
    MostrarAvance(*m_progreso, *m_grabacion, u"Grabando %1 de %2 cálculos"_s);
    for (Grabado& grabado : m_grabados->Recoger()) {
        m_resultados.push_back(std::move(grabado));
        // Counts what is still pending: with 5 files to save and 3 results collected, 2 remain. A
        // file that failed or was in use is also taken off, as it has its own line in the summary.
        --m_porGrabar;
    }
}

// Sorts the results into saved and unchanged, writes the summary and closes the dialog, both after
// a full save and after a cancelled one. It collects once more at the start, so that results still
// in the mailbox are counted.
void DialogoGasoleo::TerminarGrabacion(bool cancelada) {
    RecogerGrabacion();
    const std::vector<ModeloVistaPrevia::Fila>& filas = m_modelo->filas();
    // Starts as a copy of the fleet and takes the new costs only for the files really saved, so
    // the cost per kilometre before and after in the summary reflects what is now on disk and not
    // what was planned.
    std::vector<quilmer::FilaFlota> despues = m_filas;
    QStringList grabados;
    QStringList sinCambiar;
    bool recargar = false;
    const QString abierto = m_enUso.archivo ? m_enUso.archivo() : QString();
    for (const Grabado& resultado : m_resultados) {
        const quilmer::CambioGasoleo& cambio = filas[resultado.cambio].cambio;
        if (!resultado.enUsoPor.isEmpty()) {
            sinCambiar.append(u"«%1» está %2: no se ha cambiado."_s.arg(Nombre(cambio.archivo),
                                                                        AbiertoEnOtroPrograma(resultado.enUsoPor)));
        } else if (resultado.abiertoConCambios) {
            sinCambiar.append(
                u"«%1» está abierto con cambios sin guardar: no se ha cambiado."_s.arg(Nombre(cambio.archivo)));
        } else if (!resultado.fallo.empty()) {
            sinCambiar.append(u"«%1» no se ha grabado: %2"_s.arg(Nombre(cambio.archivo), DeUtf8(resultado.fallo)));
        } else {
            grabados.append(u"«%1»"_s.arg(Nombre(cambio.archivo)));
            if (resultado.cambio < despues.size()) {
                despues[resultado.cambio].costeKm = cambio.costeKmDespues;
                despues[resultado.cambio].costeAnual = cambio.costeAnualDespues;
            }
            // Remembers whether the calculation open in the program is among those saved; its copy
            // in memory then still has the old price.
            recargar = recargar || (!abierto.isEmpty() && QFileInfo(abierto).canonicalFilePath() ==
                                                              QFileInfo(DeUtf8(cambio.archivo)).canonicalFilePath());
        }
    }
    // Reloads once, after the loop, however many files were saved.
    if (recargar && m_enUso.recargar) {
        m_enUso.recargar();
    }
    m_progreso->hide();
    m_resumen =
        DeUtf8(quilmer::FraseCambioGasoleo(static_cast<int>(grabados.size()), quilmer::TotalizarFlota(m_filas).costeKm,
                                           quilmer::TotalizarFlota(despues).costeKm, FormatoLocal()));
    if (cancelada) {
        // The pending count leaves out the rows set aside before the save began; those are listed
        // below with their reasons.
        m_resumen += u"\n\nSe ha cancelado la grabación: %1 de los cálculos previstos no se han grabado y "
                     u"conservan su precio."_s.arg(TextoCuenta(static_cast<long long>(m_porGrabar)));
    }
    if (!grabados.isEmpty()) {
        m_resumen += u"\n\nSe han grabado:\n"_s + grabados.join(u"\n"_s);
    }
    if (!sinCambiar.isEmpty()) {
        m_resumen += u"\n\nNo se han cambiado:\n"_s + sinCambiar.join(u"\n"_s);
    }
    // The base version is called because this class's own accept would start another save.
    QDialog::accept();
}

// Esc or Cancelar: a preview under way stops and the dialog stays; a save stops between two files and
// says which were saved; otherwise the dialog closes with nothing written.
void DialogoGasoleo::reject() {
    // A running save is dealt with first. It ends through TerminarGrabacion and not through a
    // plain close, since some files may already have been written and the user has to be told
    // which.
    if (m_grabacion->activa()) {
        m_grabacion->Detener();
        TerminarGrabacion(true);
        return;
    }
    if (m_vistaPrevia->activa()) {
        m_vistaPrevia->Detener();
        m_progreso->hide();
        // The rows and the price go together: with the price cleared, accept refuses to save the
        // incomplete preview. "Aceptar" is already disabled since the preview began.
        m_modelo->Vaciar();
        m_nuevo.reset();
        Avisar(u"Vista previa cancelada: no se grabará nada. Pulse Intro en el precio para calcularla de nuevo."_s,
               false);
        return;
    }
    QDialog::reject();
}

// Shows the summary in its own window, scrolling when it is long. The text can be selected, so
// that the list of files can be copied.
void MostrarResumenGasoleo(QWidget* propietario, const QString& texto) {
    QDialog dialogo(propietario);
    dialogo.setObjectName(u"dlgResumenGasoleo"_s);
    dialogo.setWindowTitle(u"Cambiar el precio del gasóleo"_s);
    auto* etiqueta = new QLabel(texto);
    etiqueta->setObjectName(u"lblResumenGasoleo"_s);
    // Plain text, so that a file name with characters such as "<" or "&" is shown as it is and not
    // read as markup.
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setWordWrap(true);
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* desplazable = new QScrollArea(&dialogo);
    // The scroll area takes ownership of the label, which was created without a parent.
    desplazable->setWidget(etiqueta);
    desplazable->setWidgetResizable(true);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok, &dialogo);
    botones->button(QDialogButtonBox::Ok)->setText(u"Aceptar"_s);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    auto* columna = new QVBoxLayout(&dialogo);
    columna->addWidget(desplazable, 1);
    columna->addWidget(botones);
    // As tall as the text while it fits on the screen; beyond, it scrolls.
    etiqueta->setFixedWidth(560);
    // The height follows the text wrapped at 560 pixels: a text 300 high gives 380, and one 50
    // high is raised to 180. With an owner 700 high, a text of 900 stops at 700 and scrolls.
    const int alto = etiqueta->heightForWidth(560) + 80;
    dialogo.resize(600, std::clamp(alto, 180, propietario != nullptr ? propietario->height() : 600));
    // The fixed width was only needed for measuring; without it the label follows the dialog's
    // width again.
    etiqueta->setMinimumWidth(0);
    etiqueta->setMaximumWidth(QWIDGETSIZE_MAX);
    Dialogos::Actual().Ejecutar(dialogo);
}
