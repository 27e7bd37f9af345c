/*
 * Brings the reference cost editions of all vehicle types up to date from published variations,
 * previews the effect on their costs and saves the new editions in the user's folder.
 * BuscarEdiciones looks up the current edition of each type and then calls Recalcular, which also
 * runs on each change to the boxes. Recalcular rebuilds m_preparadas, the preview, the message and
 * the state of Aceptar together, and Guardar writes what m_preparadas holds. Both tables,
 * m_ediciones.actuales and m_preparadas share one index, the vehicle type, and have to keep it.
 */
#include "ui/dialogs/DialogoActualizarEdiciones.h"

#include "ui/dialogs/DialogoAlmadrelActual.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Ubicaciones.h"

#include "model/Catalogo.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;

// The flags leave out Qt::ItemIsEditable, so cells can be selected but not typed over. The table
// given the item owns it and deletes it when another takes its place.
QTableWidgetItem* Celda(const QString& texto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* celda = new QTableWidgetItem(texto);
    celda->setTextAlignment(alineacion);
    celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return celda;
}

// Programa leaves the switch for the final return, which also gives the function a result for a
// value outside the enumeration.
QString Origen(quilmer::OrigenEdicion origen) {
    switch (origen) {
    case quilmer::OrigenEdicion::Compartida:
        return u"Compartida"_s;
    case quilmer::OrigenEdicion::Usuario:
        return u"Suya"_s;
    case quilmer::OrigenEdicion::Programa:
        break;
    }
    return u"Del programa"_s;
}

// The number of columns follows from the titles, so a column is added by adding its title.
QTableWidget* Tabla(const QString& nombre, int filas, const QStringList& titulos, QWidget* parent) {
    auto* tabla = new QTableWidget(filas, static_cast<int>(titulos.size()), parent);
    tabla->setObjectName(nombre);
    tabla->setHorizontalHeaderLabels(titulos);
    tabla->verticalHeader()->hide();
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->setWordWrap(false);
    return tabla;
}

// Changes the text colour alone and keeps the rest of the label's palette.
void PonerColor(QLabel* etiqueta, const QColor& color) {
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, color);
    etiqueta->setPalette(paleta);
}

} // namespace

// Builds the widgets first and fills them at the end. BuscarEdiciones leads to Recalcular, which
// touches the variation boxes, the preview, the message and Aceptar, so it cannot be called until
// all of them exist.
DialogoActualizarEdiciones::DialogoActualizarEdiciones(const quilmer::FormatoNumero& formato, QWidget* parent)
    : QDialog(parent), m_formato(formato) {
    setObjectName(u"frmActualizarEdiciones"_s);
    setWindowTitle(u"Actualizar las ediciones del Almadrel"_s);

    // The current editions, and where the shared ones come from.
    auto* actuales = new QGroupBox(u"Ediciones actuales"_s, this);
    m_tablaEdiciones = Tabla(u"tblEdiciones"_s, quilmer::kNumTiposVehiculo,
                             {u"Tipo de vehículo"_s, u"Edición"_s, u"Fuente"_s, u"Carpeta"_s}, actuales);
    m_compartida = new QLabel(actuales);
    m_compartida->setObjectName(u"lblCarpetaCompartida"_s);
    m_compartida->setWordWrap(true);
    auto* elegir = new QPushButton(u"Carpeta &compartida ..."_s, actuales);
    elegir->setObjectName(u"cmbCarpetaCompartida"_s);
    m_sinCompartida = new QPushButton(u"&Sin carpeta compartida"_s, actuales);
    m_sinCompartida->setObjectName(u"cmbSinCarpetaCompartida"_s);
    connect(elegir, &QPushButton::clicked, this, &DialogoActualizarEdiciones::ElegirCarpetaCompartida);
    // Giving up the shared folder can change which edition is current for a type, so the editions
    // are looked up again at once.
    connect(m_sinCompartida, &QPushButton::clicked, this, [this] {
        FijarCarpetaCompartida({});
        BuscarEdiciones();
    });
    auto* filaCompartida = new QHBoxLayout;
    filaCompartida->addWidget(m_compartida, 1);
    filaCompartida->addWidget(elegir);
    filaCompartida->addWidget(m_sinCompartida);
    auto* columnaActuales = new QVBoxLayout(actuales);
    columnaActuales->addWidget(m_tablaEdiciones);
    columnaActuales->addLayout(filaCompartida);

    // What has moved since, by group, and the new edition's date and source.
    auto* variaciones = new QGroupBox(u"Variaciones publicadas desde entonces"_s, this);
    auto* rejilla = new QGridLayout(variaciones);
    const auto grupos = quilmer::GruposEdicion();
    int fila = 0;
    // Adds label, box and unit, two such sets to a grid row, and connects the box to Recalcular.
    // `fila` counts boxes, not rows: box 4 goes to row 2 from column 0, and box 5 to row 2 from
    // column 3, with its field in column 4 and its unit in column 5.
    const auto anadirFila = [&](const QString& rotulo, const QString& nombre, const QString& unidad) {
        auto* caja = new QLineEdit(variaciones);
        caja->setObjectName(nombre);
        caja->setAlignment(Qt::AlignRight);
        caja->setMaximumWidth(110);
        auto* etiqueta = new QLabel(rotulo, variaciones);
        etiqueta->setBuddy(caja);
        const int columna = fila % 2 == 0 ? 0 : 3;
        rejilla->addWidget(etiqueta, fila / 2, columna);
        rejilla->addWidget(caja, fila / 2, columna + 1);
        rejilla->addWidget(new QLabel(unidad, variaciones), fila / 2, columna + 2);
        connect(caja, &QLineEdit::textChanged, this, &DialogoActualizarEdiciones::Recalcular);
        ++fila;
        return caja;
    };
    // The boxes are stored in the order of GruposEdicion, and Recalcular pairs them with the
    // groups by position alone.
    for (const quilmer::GrupoEdicion& grupo : grupos) {
        m_variaciones.push_back(anadirFila(DeUtf8(grupo.rotulo), u"txtVariacion_"_s + DeUtf8(grupo.clave),
                                           DeUtf8(quilmer::AdmitidoVariacion(grupo).unidad)));
    }
    // Kept out of m_variaciones because it takes a price and not a percentage; it comes after the
    // groups in the grid.
    m_gasoleo = anadirFila(DeUtf8(quilmer::kAdmitidoGasoleo.rotulo) + u" (en lugar del %)"_s, u"txtGasoleo"_s,
                           DeUtf8(quilmer::kAdmitidoGasoleo.unidad));
    rejilla->setColumnMinimumWidth(3, 24);

    m_edicion = CrearCajasEdicion(this);
    // The date goes into the prepared editions, so changing it prepares them again. The source
    // does not, but Aceptar depends on its being filled in.
    connect(m_edicion.fecha, &QDateEdit::dateChanged, this, &DialogoActualizarEdiciones::Recalcular);
    connect(m_edicion.fuente, &QLineEdit::textChanged, this, &DialogoActualizarEdiciones::Recalcular);
    auto* filaEdicion = new QHBoxLayout;
    filaEdicion->addWidget(new QLabel(u"Fecha de las ediciones nuevas:"_s, this));
    filaEdicion->addWidget(m_edicion.fecha);
    filaEdicion->addSpacing(24);
    filaEdicion->addWidget(new QLabel(u"Fuente:"_s, this));
    filaEdicion->addWidget(m_edicion.fuente, 1);

    // Each type before and after.
    const QString anual = u"Coste anual (€)"_s;
    const QString porKm = u"€ / km"_s;
    m_vistaPrevia = Tabla(u"tblVistaPrevia"_s, quilmer::kNumTiposVehiculo,
                          {u"Tipo de vehículo"_s, anual + u"\nantes"_s, anual + u"\ndespués"_s, porKm + u"\nantes"_s,
                           porKm + u"\ndespués"_s},
                          this);
    m_mensaje = new QLabel(this);
    m_mensaje->setObjectName(u"lblMensaje"_s);
    m_mensaje->setWordWrap(true);
    m_mensaje->setFont(FuenteHoja(true, 9.75));

    auto* botones = new QDialogButtonBox(this);
    m_aceptar = botones->addButton(u"Aceptar"_s, QDialogButtonBox::AcceptRole);
    m_aceptar->setObjectName(u"cmbAceptar"_s);
    QPushButton* cancelar = botones->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    cancelar->setObjectName(u"cmbCancelar"_s);
    // Aceptar leads to Guardar and not straight to accept(), so the dialog stays open when the
    // user decides against replacing files or the saving fails.
    connect(botones, &QDialogButtonBox::accepted, this, &DialogoActualizarEdiciones::Guardar);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(actuales, 3);
    columna->addWidget(variaciones);
    columna->addLayout(filaEdicion);
    columna->addWidget(new QLabel(u"Vista previa: lo que cuesta un cálculo nuevo de cada tipo"_s, this));
    columna->addWidget(m_vistaPrevia, 3);
    columna->addWidget(m_mensaje);
    columna->addWidget(botones);

    // The type names are written once; later refreshes replace the other columns and leave this
    // one alone.
    for (int i = 0; i < quilmer::kNumTiposVehiculo; ++i) {
        const QString tipo = DeUtf8(quilmer::kTiposVehiculo.at(static_cast<std::size_t>(i)).nombre);
        m_tablaEdiciones->setItem(i, 0, Celda(tipo));
        m_vistaPrevia->setItem(i, 0, Celda(tipo));
    }
    BuscarEdiciones();
    // Done after the first search, so the columns are measured with real contents. Later refreshes
    // do not resize them, and widths the user has set are kept.
    m_tablaEdiciones->resizeColumnsToContents();
    m_vistaPrevia->resizeColumnsToContents();
    m_tablaEdiciones->horizontalHeader()->setStretchLastSection(true);
    m_vistaPrevia->horizontalHeader()->setStretchLastSection(true);
    resize(1040, 900);
}

// Asked for anew at each call; it is the folder Guardar writes to.
QString DialogoActualizarEdiciones::carpeta() const {
    return RutaQt(CarpetasEdiciones().usuario);
}

quilmer::Fecha DialogoActualizarEdiciones::fecha() const {
    return m_edicion.Fecha();
}

void DialogoActualizarEdiciones::BuscarEdiciones() {
    // The :: is needed: without it the name would find this method and not the free function that
    // does the search.
    m_ediciones = ::BuscarEdiciones();
    for (int i = 0; i < quilmer::kNumTiposVehiculo; ++i) {
        const std::optional<quilmer::Edicion>& actual = m_ediciones.actuales.at(static_cast<std::size_t>(i));
        // The cells are emptied and not skipped, because an earlier search may have filled them,
        // as when the shared folder that held the edition is given up.
        if (!actual) {
            m_tablaEdiciones->setItem(i, 1, Celda(u"ninguna"_s));
            m_tablaEdiciones->setItem(i, 2, Celda({}));
            m_tablaEdiciones->setItem(i, 3, Celda({}));
            continue;
        }
        const QString fuente = DeUtf8(actual->fuente);
        m_tablaEdiciones->setItem(i, 1, Celda(TextoFecha(actual->fecha)));
        // An edition of the program that names no source is described as included with it; from
        // any other origin the cell stays empty.
        m_tablaEdiciones->setItem(i, 2,
                                  Celda(fuente.isEmpty() && actual->origen == quilmer::OrigenEdicion::Programa
                                            ? u"incluida en el programa"_s
                                            : fuente));
        m_tablaEdiciones->setItem(i, 3, Celda(Origen(actual->origen)));
        m_tablaEdiciones->item(i, 3)->setToolTip(RutaQt(actual->ruta));
    }
    const QString compartida = CarpetaCompartida();
    m_compartida->setText(compartida.isEmpty() ? u"Sin carpeta compartida."_s
                                               : u"Carpeta compartida: %1"_s.arg(compartida));
    m_sinCompartida->setEnabled(!compartida.isEmpty());
    // The prepared editions start from the paths just found, so those made from the earlier search
    // no longer count.
    Recalcular();
}

void DialogoActualizarEdiciones::ElegirCarpetaCompartida() {
    QFileDialog dialogo(this, u"Carpeta compartida de ediciones del Almadrel"_s, CarpetaCompartida());
    dialogo.setObjectName(u"frmCarpetaCompartida"_s);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::Directory);
    // Qt heeds this option only in the Directory mode set above.
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    // On cancelling, or with nothing selected, the shared folder in use stays as it was.
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return;
    }
    FijarCarpetaCompartida(dialogo.selectedFiles().constFirst());
    BuscarEdiciones();
}

// Reads the boxes, prepares a new edition for each type and shows the costs before and after. It
// writes no edition itself, so it can run at each keystroke; Guardar relies on m_preparadas and on
// Aceptar as left here.
void DialogoActualizarEdiciones::Recalcular() {
    quilmer::Variaciones variaciones;
    QStringList mensajes;
    // A wrong text adds its message and the reading goes on, so all the wrong boxes are reported
    // in one pass.
    const auto leer = [&](QLineEdit* caja, const quilmer::NumeroAdmitido& admitido) -> std::optional<double> {
        const quilmer::NumeroLeido leido = quilmer::LeerNumeroTecleado(AUtf8(caja->text()), admitido, m_formato);
        if (!leido.mensaje.empty()) {
            mensajes << DeUtf8(leido.mensaje);
        }
        return leido.valor;
    };
    const auto grupos = quilmer::GruposEdicion();
    for (std::size_t g = 0; g < grupos.size(); ++g) {
        variaciones.porGrupo[g] = leer(m_variaciones[g], quilmer::AdmitidoVariacion(grupos[g]));
    }
    variaciones.gasoleo = leer(m_gasoleo, quilmer::kAdmitidoGasoleo);

    // Filled again from empty with one entry per type, in order; Guardar looks them up by type.
    m_preparadas.clear();
    // The decimals are those of the sheet's own fields, so the preview rounds the costs as the
    // sheet does.
    const int costeAnual = quilmer::DecimalesCampo({quilmer::Hoja::R, 44});
    const int costeKm = quilmer::DecimalesCampo({quilmer::Hoja::R, 49});
    const auto cifra = [&](const std::optional<double>& x, int decimales) {
        return Celda(x ? DeUtf8(quilmer::FormatearDecimales(*x, decimales, m_formato)) : QString(), kDerecha);
    };
    bool completas = true;
    for (int i = 0; i < quilmer::kNumTiposVehiculo; ++i) {
        const std::optional<quilmer::Edicion>& actual = m_ediciones.actuales.at(static_cast<std::size_t>(i));
        // A type with no current edition still gets an entry, one that holds just an error. This
        // keeps the positions in step with the types and, through `completas`, keeps Aceptar
        // disabled: the editions are renewed for all types or for none.
        m_preparadas.push_back(
            actual ? quilmer::ActualizarEdicion(actual->ruta, variaciones, fecha(), m_formato)
                   : quilmer::EdicionActualizada{{}, "No hay ninguna edición de este tipo.", {}, {}, {}, {}});
        const quilmer::EdicionActualizada& preparada = m_preparadas.back();
        const bool bien = preparada.error.empty() && preparada.limite.empty();
        completas = completas && bien;
        // The text of a limit goes in as it comes, while an error gets the name of its type in
        // front to tell which edition it is about. When an entry has both, the limit is the one
        // shown.
        if (!preparada.limite.empty()) {
            mensajes << DeUtf8(preparada.limite);
        } else if (!preparada.error.empty()) {
            mensajes << DeUtf8(quilmer::kTiposVehiculo.at(static_cast<std::size_t>(i)).nombre) + u": "_s +
                            DeUtf8(preparada.error);
        }
        // A type that could not be prepared gets blank cells, so no figures from an earlier pass
        // stay on show. The yearly cost is a plain number and has to be wrapped in an optional
        // here; the cost per km is one already, and can be blank even when the edition is good.
        m_vistaPrevia->setItem(i, 1,
                               cifra(bien ? std::optional(preparada.antes.costeAnual) : std::nullopt, costeAnual));
        m_vistaPrevia->setItem(i, 2,
                               cifra(bien ? std::optional(preparada.despues.costeAnual) : std::nullopt, costeAnual));
        m_vistaPrevia->setItem(i, 3, cifra(bien ? preparada.antes.costeKm : std::nullopt, costeKm));
        m_vistaPrevia->setItem(i, 4, cifra(bien ? preparada.despues.costeKm : std::nullopt, costeKm));
    }
    // Having nothing typed yet, or no source, is an instruction and not a mistake, so it is shown
    // in the normal text colour. Real messages go first: while there is one, neither instruction
    // appears.
    if (mensajes.isEmpty() && variaciones.Vacias()) {
        m_mensaje->setText(u"Escriba lo que ha variado desde las ediciones actuales."_s);
        PonerColor(m_mensaje, palette().color(QPalette::WindowText));
    } else if (mensajes.isEmpty() && m_edicion.Fuente().isEmpty()) {
        m_mensaje->setText(u"Escriba la fuente de las ediciones nuevas."_s);
        PonerColor(m_mensaje, palette().color(QPalette::WindowText));
    } else {
        // A few lines say what is wrong; a list for every type would squeeze the preview out of sight.
        constexpr qsizetype kLineas = 4;
        QStringList mostrados = mensajes.mid(0, kLineas);
        // With 7 messages, the first 4 are shown and a fifth line says that there are 3 more.
        if (mensajes.size() > kLineas) {
            mostrados << u"Y %1 avisos más."_s.arg(mensajes.size() - kLineas);
        }
        // With everything in order the list is empty and this clears the label, removing the
        // instruction or error shown before.
        m_mensaje->setText(mostrados.join(u'\n'));
        PonerColor(m_mensaje, QColor(192, 0, 0));
    }
    m_aceptar->setEnabled(mensajes.isEmpty() && completas && !variaciones.Vacias() && !m_edicion.Fuente().isEmpty());
}

// Saves the prepared editions and closes the dialog. It recalculates first, so that what is
// written comes from the boxes as they stand now, and stops if that has disabled Aceptar.
void DialogoActualizarEdiciones::Guardar() {
    Recalcular();
    if (!m_aceptar->isEnabled()) {
        return;
    }
    const quilmer::CarpetasEdiciones carpetas = CarpetasEdiciones();
    std::vector<quilmer::EdicionNueva> nuevas;
    int existentes = 0;
    for (int i = 0; i < quilmer::kNumTiposVehiculo; ++i) {
        std::string nombre = quilmer::NombreEdicion(i, fecha());
        // The file name depends on the type and the date, so a file already there is an edition of
        // the same type and day. This check has to come before the name is moved from on the next
        // line.
        existentes += QFileInfo::exists(RutaQt(carpetas.usuario / nombre)) ? 1 : 0;
        // The edition's contents are not moved, so m_preparadas stays whole for another try if the
        // dialog remains open.
        nuevas.push_back({std::move(nombre), m_preparadas.at(static_cast<std::size_t>(i)).nueva});
    }
    // One question covers all the files, however many exist, and it is asked before anything is
    // written.
    if (existentes > 0 &&
        !PreguntarSiNo(u"frmSustituirEdiciones"_s, windowTitle(),
                       u"Su carpeta de ediciones ya tiene ediciones del %1. ¿Quiere sustituirlas por las nuevas?"_s.arg(
                           TextoFecha(fecha())),
                       this)) {
        return;
    }
    const std::string fallo =
        quilmer::GrabarEdiciones(carpetas.usuario, nuevas, AUtf8(m_edicion.Fuente()), carpetas.programa);
    // The dialog stays open with the figures typed, so the user can try again.
    if (!fallo.empty()) {
        MostrarError(this, DeUtf8(fallo));
        return;
    }
    // Reached only after a successful save, so for the caller an accepted dialog means that the
    // new editions are in the folder carpeta() gives.
    accept();
}
