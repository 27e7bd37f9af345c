#include "ui/analysis/VentanaFlota.h"

#include "ui/analysis/DialogoGasoleo.h"
#include "ui/analysis/GraficoApartado.h"
#include "ui/analysis/ModeloFlota.h"
#include "ui/analysis/PaginaApartado.h"
#include "ui/dialogs/DialogoArchivo.h"
#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoLibro.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Maquetacion.h"
#include "ui/printing/Papel.h"
#include "ui/printing/PapelApartado.h"
#include "ui/widgets/Ajustes.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include "LibroCalculos.h"
#include "analysis/PresentacionFlota.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kClaveCarpeta = u"flota/carpeta"_s;
constexpr int kEsperaCambios = 300; // ms to gather notices of a folder being written, or keys typed
// ms between two showings of the totals, the notes and the chart while rows come in: often enough to follow
// the reading, seldom enough that a large fleet's chart costs the window little.
constexpr int kIntervaloResumen = 500;
// A screenful of rows, read as soon as they are listed; then the rest of the folder is listed, to count them.
constexpr std::size_t kPrimerosArchivos = 50;
constexpr int kFilasMedidas = 200; // rows measured for the columns' widths
constexpr int kAnchoMinimo = 60;   // px, a column's
constexpr int kAnchoMaximo = 320;
// Watching each file catches a save that rewrites it in place; beyond this many, the folder alone
// (an atomic save shows there) keeps the system's watches for other programs.
constexpr int kArchivosVigilados = 2000;

// What the fleet's paper shows, taken from the window when it is asked for: the job then runs on its own.
struct Impresion {
    std::vector<quilmer::FilaFlota> filas; // in the order shown
    std::optional<double> tarifa;
    quilmer::FormatoNumero formato;
    quilmer::EdicionesEncontradas ediciones;
    QString carpeta;
    QString fecha;
    QString programa;
};

// The fleet on paper, A4 landscape: the folder and the date, the table with its totals (its heading
// repeated on every sheet it runs onto), the note and the chart, as the window shows them.
bool ImprimirFlota(QPagedPaintDevice& dispositivo, const Impresion& impresion, const Maquetacion::Seguir& seguir) {
    dispositivo.setPageSize(QPageSize(QPageSize::A4));
    dispositivo.setPageOrientation(QPageLayout::Landscape);
    dispositivo.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    quilmer::Apartado apartado = quilmer::PresentarFlota(impresion.filas, impresion.tarifa, impresion.formato,
                                                         EntornoEdiciones(impresion.ediciones))
                                     .apartado;
    apartado.frases.insert(apartado.frases.begin(),
                           {AUtf8(u"Carpeta: "_s + impresion.carpeta + u" · "_s + impresion.fecha)});
    const QString pie = impresion.programa + u" · Flota · "_s + impresion.carpeta;
    // The notes on the empty cells and the totals at the foot of every page the table runs onto, not only
    // after it.
    QStringList notas;
    for (const quilmer::Frase& frase : apartado.notas) {
        notas.append(DeUtf8(frase.texto));
    }
    const QString nota = notas.join(u'\n');
    apartado.notas.clear();
    return Maquetacion::Escribir(
        dispositivo, pie,
        [&](Maquetacion& maquetacion, const auto&) {
            maquetacion.NotaAlPie(nota);
            PapelApartado::Componer(maquetacion, apartado, DeUtf8(apartado.titulo));
        },
        seguir);
}

} // namespace

VentanaFlota::VentanaFlota(CalculoEnUso enUso, QWidget* parent)
    : QWidget(parent, Qt::Window), m_enUso(std::move(enUso)), m_modelo(new ModeloFlota(FormatoLocal(), this)),
      m_lectura(new TareaFondo(this)), m_exportacion(new TareaFondo(this)), m_impresion(new TareaFondo(this)) {
    setObjectName(u"frmFlota"_s);
    setWindowTitle(u"Flota"_s);
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_grafico = new GraficoApartado(u"graficoFlota"_s, this);
    m_grafico->setMinimumHeight(300);
    auto* division = new QSplitter(Qt::Vertical, this);
    division->addWidget(ConstruirTablas());
    division->addWidget(m_grafico);
    division->setStretchFactor(0, 3);
    division->setStretchFactor(1, 2);
    division->setChildrenCollapsible(false);

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(ConstruirCabecera());
    columna->addWidget(division, 1);
    columna->addLayout(ConstruirPie());
    Conectar();

    m_carpeta = Ajustes::Leer(kClaveCarpeta, DialogoArchivo::DirectorioCalculos()).toString();
    resize(1180, 720);
}

// The folder and how to change it; the rate the break-even kilometres are found at.
QLayout* VentanaFlota::ConstruirCabecera() {
    auto* carpeta = new QLabel(u"Carpeta:"_s, this);
    m_rotuloCarpeta = new QLabel(this);
    m_rotuloCarpeta->setObjectName(u"lblCarpeta"_s);
    m_rotuloCarpeta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cambiarCarpeta = new QPushButton(u"Cambiar de &carpeta ..."_s, this);
    m_cambiarCarpeta->setObjectName(u"cmbCarpeta"_s);

    // Read as the analysis window reads its rate: what is typed stays as typed, a message says what is wrong.
    auto* rotuloTarifa = new QLabel(u"&Tarifa (euros por kilómetro en carga):"_s, this);
    m_tarifa = new QLineEdit(this);
    m_tarifa->setObjectName(u"TextTarifa"_s);
    m_tarifa->setFixedWidth(m_tarifa->fontMetrics().horizontalAdvance(u"0000,000"_s) + 16);
    m_tarifa->setAlignment(Qt::AlignRight);
    rotuloTarifa->setBuddy(m_tarifa);
    m_mensajeTarifa = new QLabel(this);
    m_mensajeTarifa->setObjectName(u"lblMensajeTarifa"_s);
    m_mensajeTarifa->setStyleSheet(u"color: #c82828;"_s);
    m_mensajeTarifa->setWordWrap(true);
    m_mensajeTarifa->hide();

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(carpeta);
    arriba->addWidget(m_rotuloCarpeta, 1);
    arriba->addWidget(m_cambiarCarpeta);
    arriba->addSpacing(24);
    arriba->addWidget(rotuloTarifa);
    arriba->addWidget(m_tarifa);
    arriba->addWidget(m_mensajeTarifa, 1);
    return arriba;
}

// The rows, the totals under them in the same columns (always in view, they do not sort), and the note.
QWidget* VentanaFlota::ConstruirTablas() {
    m_tabla = new QTableView(this);
    m_tabla->setObjectName(u"tblFlota"_s);
    m_tabla->setModel(m_modelo);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setWordWrap(false);
    m_tabla->verticalHeader()->hide();
    m_tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabla->verticalHeader()->setDefaultSectionSize(m_tabla->fontMetrics().height() + 8);
    m_tabla->horizontalHeader()->setSortIndicatorShown(true);
    m_tabla->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_tabla->setSortingEnabled(true);

    m_total = new QTableWidget(1, quilmer::kNumColumnasFlota, this);
    m_total->setObjectName(u"tblTotalFlota"_s);
    m_total->horizontalHeader()->hide();
    m_total->verticalHeader()->hide();
    m_total->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_total->setFocusPolicy(Qt::NoFocus);
    m_total->setWordWrap(false);
    m_total->setSelectionMode(QAbstractItemView::NoSelection);
    m_total->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_total->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_total->verticalHeader()->setDefaultSectionSize(m_tabla->verticalHeader()->defaultSectionSize());
    m_total->setFixedHeight(m_total->verticalHeader()->defaultSectionSize() + 2 * m_total->frameWidth());
    QFont negrita = m_total->font();
    negrita.setBold(true);
    for (int c = 0; c < quilmer::kNumColumnasFlota; ++c) {
        auto* celda = new QTableWidgetItem;
        celda->setFont(negrita);
        celda->setFlags(Qt::ItemIsEnabled);
        if (!quilmer::kColumnasFlota[static_cast<std::size_t>(c)].EsTexto()) {
            celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        m_total->setItem(0, c, celda);
    }

    m_notas = new QVBoxLayout;
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(u"lblAvisoFlota"_s);
    m_aviso->setWordWrap(true);
    m_aviso->hide();

    auto* tablas = new QWidget(this);
    auto* columna = new QVBoxLayout(tablas);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(m_aviso);
    columna->addWidget(m_tabla, 1);
    columna->addWidget(m_total);
    columna->addSpacing(4);
    columna->addLayout(m_notas);
    return tablas;
}

// How far a reading or an export is, with its Cancelar; the window's commands.
QLayout* VentanaFlota::ConstruirPie() {
    m_progreso = new QProgressBar(this);
    m_progreso->setObjectName(u"prgFlota"_s);
    m_progreso->hide();
    m_cancelar = new QPushButton(u"Cancelar"_s, this);
    m_cancelar->setObjectName(u"cmbCancelarLectura"_s);
    m_cancelar->hide();
    m_gasoleo = new QPushButton(u"Cambiar el precio del &gasóleo ..."_s, this);
    m_gasoleo->setObjectName(u"cmbGasoleo"_s);
    m_exportar = new QPushButton(u"&Exportar a hoja de cálculo ..."_s, this);
    m_exportar->setObjectName(u"cmbExportar"_s);
    m_imprimir = new QPushButton(u"&Imprimir"_s, this);
    m_imprimir->setObjectName(u"cmbImprimir"_s);
    auto* cerrar = new QPushButton(u"Cerrar"_s, this);
    cerrar->setObjectName(u"cmbCerrar"_s);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(m_progreso, 1);
    abajo->addWidget(m_cancelar);
    abajo->addStretch();
    abajo->addWidget(m_gasoleo);
    abajo->addWidget(m_exportar);
    abajo->addWidget(m_imprimir);
    abajo->addWidget(cerrar);
    return abajo;
}

void VentanaFlota::Conectar() {
    connect(m_cambiarCarpeta, &QPushButton::clicked, this, &VentanaFlota::ElegirCarpeta);
    connect(m_gasoleo, &QPushButton::clicked, this, &VentanaFlota::CambiarGasoleo);
    connect(m_exportar, &QPushButton::clicked, this, &VentanaFlota::Exportar);
    connect(m_imprimir, &QPushButton::clicked, this, &VentanaFlota::Imprimir);
    connect(m_cancelar, &QPushButton::clicked, this, &VentanaFlota::Cancelar);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &VentanaFlota::Cancelar);
    connect(m_tabla, &QTableView::activated, this,
            [this](const QModelIndex& indice) { emit AbrirCalculo(indice.data(Qt::UserRole).toString()); });
    connect(m_tabla->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int columna, int, int ancho) { m_total->setColumnWidth(columna, ancho); });
    connect(m_tabla->horizontalScrollBar(), &QScrollBar::valueChanged, m_total->horizontalScrollBar(),
            &QScrollBar::setValue);

    connect(m_lectura, &TareaFondo::Progreso, this, &VentanaFlota::Recoger);
    connect(m_lectura, &TareaFondo::Terminada, this, &VentanaFlota::TerminarLectura);
    connect(m_exportacion, &TareaFondo::Progreso, this,
            [this] { MostrarProgreso(u"Exportando %1 de %2 cálculos"_s, *m_exportacion); });
    connect(m_exportacion, &TareaFondo::Terminada, this, &VentanaFlota::TerminarExportacion);
    connect(m_impresion, &TareaFondo::Progreso, this, [this] {
        MostrarAvance(*m_progreso, *m_impresion, u"Imprimiendo la página %1 de %2"_s, u"Preparando la impresión ..."_s);
        m_cancelar->setVisible(m_impresion->activa());
    });
    connect(m_impresion, &TareaFondo::Terminada, this, &VentanaFlota::TerminarImpresion);

    m_resumen = new QTimer(this);
    m_resumen->setSingleShot(true);
    m_resumen->setInterval(0);
    connect(m_resumen, &QTimer::timeout, this, &VentanaFlota::MostrarResumen);

    m_espera = new QTimer(this);
    m_espera->setSingleShot(true);
    m_espera->setInterval(kEsperaCambios);
    connect(m_espera, &QTimer::timeout, this, [this] {
        if (m_exportacion->activa() || m_impresion->activa()) {
            m_espera->start(); // after the workbook or the print: they share the progress line
            return;
        }
        LeerTarifa();
        Leer();
    });
    connect(m_tarifa, &QLineEdit::textChanged, m_espera, qOverload<>(&QTimer::start));
    m_vigilante = new QFileSystemWatcher(this);
    connect(m_vigilante, &QFileSystemWatcher::directoryChanged, m_espera, qOverload<>(&QTimer::start));
    connect(m_vigilante, &QFileSystemWatcher::fileChanged, m_espera, qOverload<>(&QTimer::start));
}

void VentanaFlota::Mostrar() {
    if (m_modelo->rowCount() == 0 && !m_lectura->activa()) {
        CambiarCarpeta(m_carpeta);
    } else {
        m_ediciones = BuscarEdiciones(); // an edition saved since in the main window
        MostrarNotas();
    }
    show();
    raise();
    activateWindow();
}

void VentanaFlota::closeEvent(QCloseEvent* evento) {
    // Leaving the folder: nothing goes on reading it, and an unfinished workbook is not written.
    Cancelar();
    m_exportacion->Cancelar();
    m_impresion->Cancelar();
    m_destino.reset();
    Ocupada(false);
    QWidget::closeEvent(evento);
}

void VentanaFlota::CambiarCarpeta(const QString& carpeta) {
    m_lectura->Cancelar();
    m_carpeta = QDir::cleanPath(carpeta);
    Ajustes::Guardar(kClaveCarpeta, m_carpeta);
    m_rotuloCarpeta->setText(QDir::toNativeSeparators(m_carpeta));
    m_modelo->Vaciar();
    m_resumen->stop();
    MostrarTotales();
    MostrarNotas();
    m_grafico->Vaciar();
    Vigilar();
    Leer();
}

const std::vector<quilmer::FilaFlota>& VentanaFlota::filas() const {
    return m_modelo->filas();
}

void VentanaFlota::LeerTarifa() {
    m_lecturaTarifa = quilmer::LeerTarifa(AUtf8(m_tarifa->text()), FormatoLocal());
    m_mensajeTarifa->setText(DeUtf8(m_lecturaTarifa.mensaje));
    m_mensajeTarifa->setVisible(!m_lecturaTarifa.mensaje.empty());
}

// The folder, and each listed file while they are few: an atomic save shows as a change of the folder.
void VentanaFlota::Vigilar() {
    const QStringList vigilados = m_vigilante->files() + m_vigilante->directories();
    if (!vigilados.isEmpty()) {
        m_vigilante->removePaths(vigilados);
    }
    QStringList rutas;
    if (QFileInfo(m_carpeta).isDir()) {
        rutas.append(m_carpeta);
    }
    if (!m_lectura->activa() && filas().size() <= static_cast<std::size_t>(kArchivosVigilados)) {
        for (const quilmer::FilaFlota& fila : filas()) {
            rutas.append(DeUtf8(fila.archivo));
        }
    }
    if (!rutas.isEmpty()) {
        m_vigilante->addPaths(rutas);
    }
}

// Reads the folder again from the start: a reading under way stops at once. Its rows stay until the
// first ones of this reading come, so that a change to one file does not blank the window.
void VentanaFlota::Leer() {
    m_buzon = std::make_shared<Buzon<ModeloFlota::FilaOrdenable>>();
    m_vaciar = m_modelo->rowCount() > 0;
    m_tarifaLeida = tarifa();
    m_ediciones = BuscarEdiciones();
    m_aviso->hide();
    m_ultimoResumen.start();
    m_lectura->Empezar([buzon = m_buzon, carpeta = RutaNativa(m_carpeta), tarifa = m_tarifaLeida,
                        formato = FormatoLocal()](TareaFondo::Avance& avance) {
        // In the order the folder holds them: the table puts them in the user's.
        quilmer::ListadoFlota listado(carpeta);
        std::vector<std::filesystem::path> rutas = listado.Siguientes(kPrimerosArchivos);
        const QCollator colacion = ModeloFlota::Colacion();
        for (std::size_t leidas = 0;; leidas += rutas.size(), rutas = listado.Siguientes(rutas.max_size())) {
            if (listado.Terminado()) {
                avance.Total(static_cast<int>(leidas + rutas.size()));
            }
            for (const std::filesystem::path& ruta : rutas) {
                if (avance.Cancelada()) {
                    return;
                }
                buzon->Dejar(ModeloFlota::Ordenable(quilmer::LeerFilaFlota(ruta, tarifa), colacion, formato));
                avance.Hecho();
            }
            if (listado.Terminado()) {
                return;
            }
        }
    });
    m_exportar->setEnabled(false);
    m_gasoleo->setEnabled(false);
}

void VentanaFlota::MostrarProgreso(const QString& que, const TareaFondo& tarea) {
    MostrarAvance(*m_progreso, tarea, que);
    m_cancelar->setVisible(tarea.activa());
}

void VentanaFlota::OcultarProgreso() {
    m_progreso->hide();
    m_cancelar->hide();
}

// The rows read since the last time, in their places; now and then the totals, the notes and the chart.
void VentanaFlota::Recoger() {
    std::vector<ModeloFlota::FilaOrdenable> nuevas = m_buzon->Recoger();
    MostrarProgreso(u"Leyendo %1 de %2 cálculos"_s, *m_lectura);
    if (nuevas.empty()) {
        return;
    }
    const bool primeras = m_vaciar || m_modelo->rowCount() == 0;
    if (m_vaciar) {
        m_modelo->Vaciar();
        m_vaciar = false;
    }
    if (const int total = m_lectura->total(); total > 0) {
        m_modelo->Reservar(static_cast<std::size_t>(total));
    }
    m_modelo->Anadir(std::move(nuevas));
    if (primeras || (m_lectura->activa() && m_ultimoResumen.elapsed() >= kIntervaloResumen)) {
        m_ultimoResumen.start();
        m_resumen->start();
    }
    if (primeras) {
        AjustarColumnas();
    }
}

void VentanaFlota::TerminarLectura() {
    if (m_vaciar) {
        m_modelo->Vaciar(); // the folder holds none now
        m_vaciar = false;
    }
    OcultarProgreso();
    MostrarResumen();
    AjustarColumnas();
    if (m_modelo->rowCount() == 0) {
        m_aviso->setText(QFileInfo(m_carpeta).isDir() ? u"La carpeta no contiene ningún cálculo (archivos .qlm)."_s
                                                      : u"La carpeta no existe o no se puede leer."_s);
        m_aviso->show();
    }
    m_exportar->setEnabled(true);
    m_gasoleo->setEnabled(true);
    // Watching a thousand files takes a while: after the rows are shown, in an event of its own.
    QTimer::singleShot(0, this, &VentanaFlota::Vigilar);
    emit Leida();
}

// Esc or Cancelar: the reading stops at once and what was read stays, with a word that it is not all.
void VentanaFlota::Cancelar() {
    if (m_impresion->activa()) {
        m_impresion->Cancelar();
        m_destino.reset();
        OcultarProgreso();
        Ocupada(false);
        MostrarComentario(this, u"Imprimir"_s, u"La impresión se ha cancelado: no se ha impreso nada."_s);
        return;
    }
    if (m_exportacion->activa()) {
        m_exportacion->Cancelar();
        OcultarProgreso();
        Ocupada(false);
        MostrarComentario(this, u"Exportar"_s, u"La exportación se ha cancelado: no se ha grabado ninguna hoja."_s);
        return;
    }
    if (!m_lectura->activa()) {
        return;
    }
    m_lectura->Cancelar();
    if (m_vaciar) {
        m_modelo->Vaciar();
        m_vaciar = false;
    }
    m_modelo->Anadir(m_buzon->Recoger());
    OcultarProgreso();
    const int total = m_lectura->total();
    const QString soloEsos = u" La tabla, los totales y el gráfico son solo de esos."_s;
    m_aviso->setText(m_modelo->rowCount() == 0 && total < 0
                         ? u"Lectura cancelada antes de encontrar los cálculos de la carpeta."_s
                     : total < 0 ? u"Lectura cancelada: se han leído %1 cálculos, antes de contar todos los de la "
                                   u"carpeta."_s.arg(TextoCuenta(m_modelo->rowCount())) +
                                       soloEsos
                                 : u"Lectura cancelada: se han leído %1 de %2 cálculos."_s.arg(
                                       TextoCuenta(m_modelo->rowCount()), TextoCuenta(total)) +
                                       soloEsos);
    m_aviso->show();
    MostrarResumen();
    AjustarColumnas();
    m_exportar->setEnabled(true);
    m_gasoleo->setEnabled(true);
    Vigilar();
}

// The totals row, the notes and the chart, of the same rows.
void VentanaFlota::MostrarResumen() {
    m_resumen->stop();
    MostrarTotales();
    MostrarNotas();
    if (const std::optional<quilmer::GraficoBarras> grafico = quilmer::GraficoFlota(filas(), FormatoLocal())) {
        m_grafico->Mostrar(*grafico);
        m_grafico->show();
    } else {
        m_grafico->Vaciar();
        m_grafico->hide(); // the table takes its room
    }
}

void VentanaFlota::MostrarTotales() {
    const std::vector<quilmer::CeldaFlota> total =
        quilmer::TotalesFlota(m_modelo->total(), filas().size(), FormatoLocal());
    for (int c = 0; c < quilmer::kNumColumnasFlota; ++c) {
        const quilmer::CeldaFlota& celda = total[static_cast<std::size_t>(c)];
        m_total->item(0, c)->setText(DeUtf8(celda.texto));
        m_total->item(0, c)->setToolTip(DeUtf8(celda.aviso));
        // While rows come the totals grow: a column widens with its total rather than cut the figure.
        if (const int ancho = AnchoTotal(c); m_lectura->activa() && m_tabla->columnWidth(c) < ancho) {
            m_tabla->setColumnWidth(c, ancho);
        }
    }
}

int VentanaFlota::AnchoTotal(int columna) const {
    const QFontMetrics negrita(m_total->item(0, columna)->font());
    return std::clamp(negrita.horizontalAdvance(m_total->item(0, columna)->text()) + 16, kAnchoMinimo, kAnchoMaximo);
}

void VentanaFlota::MostrarNotas() {
    const std::vector<quilmer::Frase> notas =
        quilmer::NotasFlota(filas(), FormatoLocal(), EntornoEdiciones(m_ediciones));
    // The notes mostly stay as they were: their labels are made again only when not.
    const bool iguales = std::ranges::equal(notas, m_etiquetasNotas, [](const quilmer::Frase& nota, QLabel* etiqueta) {
        return DeUtf8(nota.texto) == etiqueta->text();
    });
    if (iguales) {
        return;
    }
    qDeleteAll(m_etiquetasNotas);
    m_etiquetasNotas.clear();
    for (const quilmer::Frase& nota : notas) {
        m_etiquetasNotas.append(EtiquetaFrase(nota, this));
        m_notas->addWidget(m_etiquetasNotas.constLast());
    }
}

// Each column as wide as its heading, its total and the widest of the first rows shown, within limits.
void VentanaFlota::AjustarColumnas() {
    const QFontMetrics medida(m_tabla->font());
    const QFontMetrics cabecera(m_tabla->horizontalHeader()->font());
    const int filasMedidas = std::min(m_modelo->rowCount(), kFilasMedidas);
    for (int c = 0; c < quilmer::kNumColumnasFlota; ++c) {
        int ancho = std::max(cabecera.horizontalAdvance(m_modelo->headerData(c, Qt::Horizontal).toString()) + 24,
                             AnchoTotal(c));
        for (int f = 0; f < filasMedidas; ++f) {
            ancho = std::max(ancho, medida.horizontalAdvance(m_modelo->index(f, c).data().toString()) + 16);
        }
        m_tabla->setColumnWidth(c, std::clamp(ancho, kAnchoMinimo, kAnchoMaximo));
    }
}

void VentanaFlota::ElegirCarpeta() {
    QFileDialog dialogo(this, u"Carpeta de la flota"_s);
    dialogo.setObjectName(u"dlgCarpetaFlota"_s);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    dialogo.setDirectory(m_carpeta);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return;
    }
    CambiarCarpeta(dialogo.selectedFiles().constFirst());
}

// A fleet of thousands takes hundreds of pages: they are laid out and painted off the interface thread, page
// by page, and Cancelar stops between two (the file named is then not written).
void VentanaFlota::Imprimir() {
    auto destino = std::make_shared<Papel::Destino>(this, Papel::Salida::Hojas, QString(), u"Flota"_s, u"Flota"_s,
                                                    QPageLayout::Landscape, QMarginsF(12, 12, 12, 12));
    if (!destino->elegido()) {
        return;
    }
    if (destino->dispositivo() == nullptr) {
        if (const QString fallo = destino->Terminar(false); !fallo.isEmpty()) {
            MostrarError(this, fallo);
        }
        return;
    }
    Impresion impresion{m_modelo->FilasMostradas(),
                        m_tarifaLeida,
                        FormatoLocal(),
                        m_ediciones,
                        QDir::toNativeSeparators(m_carpeta),
                        TextoFecha(quilmer::AhoraLocal()),
                        InformacionAplicacion::Titulo()};
    m_destino = destino;
    m_impreso = std::make_shared<bool>(false);
    Ocupada(true);
    m_impresion->Empezar([destino, impreso = m_impreso, impresion = std::move(impresion)](TareaFondo::Avance& avance) {
        *impreso = ImprimirFlota(*destino->dispositivo(), impresion, [&avance](int pagina, int paginas) {
            if (paginas > 0) {
                avance.Total(paginas);
                avance.Hechos(pagina);
            }
            return !avance.Cancelada();
        });
        if (avance.Cancelada()) {
            // What was painted goes, once nothing paints on it any more.
            QMetaObject::invokeMethod(qApp, [destino] { (void)destino->Terminar(false); });
        }
    });
}

void VentanaFlota::TerminarImpresion() {
    OcultarProgreso();
    Ocupada(false);
    const QString fallo = m_destino->Terminar(*m_impreso);
    m_destino.reset();
    if (!fallo.isEmpty()) {
        MostrarError(this, fallo);
    }
    emit Impresa();
}

void VentanaFlota::Ocupada(bool ocupada) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_cambiarCarpeta, m_tarifa, m_gasoleo, m_exportar, m_imprimir}) {
        control->setEnabled(!ocupada);
    }
}

// The workbook of the batch command, for the files listed: each opened again off the interface thread.
void VentanaFlota::Exportar() {
    const QString ruta = PedirLibroXlsx(this, QDir(m_carpeta).filePath(u"Flota.xlsx"_s));
    if (ruta.isEmpty()) {
        return;
    }
    // In the order the table shows them.
    std::vector<std::string> archivos;
    for (int fila = 0; fila < m_modelo->rowCount(); ++fila) {
        archivos.push_back(m_modelo->Fila(fila).archivo);
    }
    m_falloExportacion = std::make_shared<std::string>();
    Ocupada(true);
    m_exportacion->Empezar([fallo = m_falloExportacion, archivos = std::move(archivos), ruta = RutaNativa(ruta),
                            ediciones = m_ediciones](TareaFondo::Avance& avance) {
        avance.Total(static_cast<int>(archivos.size()));
        // Cancelled, the workbook is left unwritten: it never shows in the folder.
        quilmer::LibroCalculos libro(ruta);
        for (const std::string& archivo : archivos) {
            if (avance.Cancelada()) {
                return;
            }
            quilmer::Calculo calculo;
            if (const std::string error = quilmer::AbrirArchivoFlota(archivo, calculo); error.empty()) {
                libro.Anadir(archivo, calculo, AUtf8(DescribirReferencia(calculo, ediciones)));
            } else {
                libro.AnadirError(archivo, error);
            }
            avance.Hecho();
        }
        *fallo = libro.Cerrar();
    });
}

void VentanaFlota::TerminarExportacion() {
    OcultarProgreso();
    Ocupada(false);
    if (!m_falloExportacion->empty()) {
        MostrarError(this, DeUtf8(*m_falloExportacion));
        return;
    }
    MostrarComentario(this, u"Exportar"_s, u"La hoja de cálculo se ha grabado."_s);
}

void VentanaFlota::CambiarGasoleo() {
    DialogoGasoleo dialogo(m_modelo->FilasMostradas(), m_enUso, this); // in the order the table shows
    if (Dialogos::Actual().Ejecutar(dialogo) == QDialog::Accepted) {
        Leer();
        MostrarResumenGasoleo(this, dialogo.resumen());
    }
}
