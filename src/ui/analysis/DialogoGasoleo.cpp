#include "ui/analysis/DialogoGasoleo.h"

#include "ui/dialogs/DialogoError.h"
#include "ui/sheets/CajaCampo.h"
#include "ui/widgets/Formato.h"

#include "model/Catalogo.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr quilmer::CampoId kPrecio{quilmer::Hoja::V, 3};
constexpr quilmer::CampoId kDescuento{quilmer::Hoja::V, 6};

const QStringList kTitulos{
    u"Archivo"_s,      u"Vehículo"_s,       u"Precio antes (€/l)"_s,    u"Precio después (€/l)"_s,
    u"€ / km antes"_s, u"€ / km después"_s, u"Coste anual antes (€)"_s, u"Coste anual después (€)"_s,
    u"Se graba"_s};

QString Nombre(const std::string& ruta) {
    return QFileInfo(DeUtf8(ruta)).fileName();
}

// A box's figure as the sheet reads it; empty for an empty box.
std::optional<double> Leida(const CajaCampo& caja, const QString& separador) {
    if (caja.text().trimmed().isEmpty()) {
        return std::nullopt;
    }
    return quilmer::LeerCampo(AUtf8(caja.text()), quilmer::DecimalesCampo(caja.campo()), AUtf8(separador)).Num();
}

} // namespace

DialogoGasoleo::DialogoGasoleo(std::vector<quilmer::FilaFlota> filas, CalculoEnUso enUso, const QString& separador,
                               QWidget* parent)
    : QDialog(parent), m_filas(std::move(filas)), m_enUso(std::move(enUso)), m_separador(separador) {
    setObjectName(u"dlgGasoleo"_s);
    setWindowTitle(u"Cambiar el precio del gasóleo"_s);

    const QChar decimal = separador.isEmpty() ? u',' : separador.front();
    m_precio = new CajaCampo(kPrecio, quilmer::Juego::Personal, decimal, this);
    m_precio->setObjectName(u"TextPrecioGasoleo"_s);
    m_descuento = new CajaCampo(kDescuento, quilmer::Juego::Personal, decimal, this);
    m_descuento->setObjectName(u"TextDescuentoGasoleo"_s);
    auto* rotuloPrecio = new QLabel(u"&Precio con IVA del carburante (euros / litro):"_s, this);
    rotuloPrecio->setBuddy(m_precio);
    auto* rotuloDescuento = new QLabel(u"&Descuento (euros / litro; vacío: el de cada cálculo):"_s, this);
    rotuloDescuento->setBuddy(m_descuento);
    for (CajaCampo* caja : {m_precio, m_descuento}) {
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(u"00000000"_s) + 16);
        connect(caja, &CajaCampo::Confirmar, this, &DialogoGasoleo::Previsualizar);
    }
    auto* cajas = new QGridLayout;
    cajas->addWidget(rotuloPrecio, 0, 0);
    cajas->addWidget(m_precio, 0, 1);
    cajas->addWidget(rotuloDescuento, 1, 0);
    cajas->addWidget(m_descuento, 1, 1);
    cajas->setColumnStretch(2, 1);

    m_tabla = new QTableWidget(0, static_cast<int>(kTitulos.size()), this);
    m_tabla->setObjectName(u"tblVistaPrevia"_s);
    m_tabla->setHorizontalHeaderLabels(kTitulos);
    m_tabla->verticalHeader()->hide();
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setWordWrap(false);
    // The headings whole before the first preview too.
    m_tabla->resizeColumnsToContents();
    m_aviso = new QLabel(u"Escribe el nuevo precio y pulsa Intro para ver lo que cambia. No se graba nada hasta "
                         u"pulsar «Aceptar»."_s,
                         this);
    m_aviso->setObjectName(u"lblAvisoGasoleo"_s);
    m_aviso->setWordWrap(true);
    m_progreso = new QProgressBar(this);
    m_progreso->setObjectName(u"prgGasoleo"_s);
    m_progreso->setFormat(u"Grabando %v de %m cálculos"_s);
    m_progreso->hide();

    auto* botones = new QDialogButtonBox(this);
    m_aceptar = botones->addButton(u"Aceptar"_s, QDialogButtonBox::AcceptRole);
    m_aceptar->setObjectName(u"cmbAceptar"_s);
    m_aceptar->setEnabled(false);
    m_aceptar->setAutoDefault(false);
    QPushButton* cancelar = botones->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    cancelar->setObjectName(u"cmbCancelar"_s);
    cancelar->setAutoDefault(false);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(cajas);
    columna->addWidget(m_aviso);
    columna->addWidget(m_tabla, 1);
    columna->addWidget(m_progreso);
    columna->addWidget(botones);
    resize(1000, 520);
}

bool DialogoGasoleo::AbiertoConCambios(const std::string& archivo) const {
    const QString abierto = m_enUso.archivo ? m_enUso.archivo() : QString();
    return !abierto.isEmpty() &&
           QFileInfo(abierto).canonicalFilePath() == QFileInfo(DeUtf8(archivo)).canonicalFilePath() &&
           m_enUso.conCambios && m_enUso.conCambios();
}

// What each vehicle becomes; nothing is written.
void DialogoGasoleo::Previsualizar() {
    m_cambios.clear();
    m_tabla->setRowCount(0);
    m_aceptar->setEnabled(false);
    const std::optional<double> precio = Leida(*m_precio, m_separador);
    if (!precio) {
        return;
    }
    const quilmer::NuevoGasoleo nuevo{*precio, Leida(*m_descuento, m_separador)};
    const quilmer::FormatoNumero formato = FormatoLocal();
    if (const std::string mensaje = quilmer::ComprobarNuevoGasoleo(nuevo, formato); !mensaje.empty()) {
        MostrarError(this, DeUtf8(mensaje));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int aGrabar = 0;
    const auto numero = [&](double x, quilmer::ColumnaFlota columna) {
        return DeUtf8(quilmer::FormatearDecimales(x, quilmer::DescripcionColumna(columna).Decimales(), formato));
    };
    const auto opcional = [&](std::optional<double> x) {
        return x ? numero(*x, quilmer::ColumnaFlota::CosteKm) : u"—"_s;
    };
    const int decimalesPrecio = quilmer::DecimalesCampo(kPrecio);
    m_tabla->setRowCount(static_cast<int>(m_filas.size()));
    for (const quilmer::FilaFlota& fila : m_filas) {
        quilmer::CambioGasoleo cambio = quilmer::PrepararCambioGasoleo(fila.archivo, nuevo, formato);
        QString estado;
        if (!cambio.error.empty()) {
            estado = u"No: "_s + DeUtf8(cambio.error).replace(u"\r\n"_s, u" "_s).simplified();
        } else if (!cambio.cambia) {
            estado = u"No: ya tiene ese precio"_s;
        } else if (AbiertoConCambios(cambio.archivo)) {
            estado = u"No: abierto con cambios sin guardar"_s;
        } else {
            estado = u"Sí"_s;
            ++aGrabar;
        }
        const int f = static_cast<int>(m_cambios.size());
        const bool leido = cambio.error.empty();
        const QStringList textos{
            Nombre(cambio.archivo),
            leido ? DeUtf8(cambio.nuevo.ValoresS.T(1).EsTexto() ? cambio.nuevo.ValoresS.T(1).Txt() : std::string())
                  : QString(),
            leido ? DeUtf8(quilmer::FormatearDecimales(cambio.precioAntes, decimalesPrecio, formato)) : QString(),
            leido ? DeUtf8(quilmer::FormatearDecimales(cambio.precioDespues, decimalesPrecio, formato)) : QString(),
            leido ? opcional(cambio.costeKmAntes) : QString(),
            leido ? opcional(cambio.costeKmDespues) : QString(),
            leido ? numero(cambio.costeAnualAntes, quilmer::ColumnaFlota::CosteAnual) : QString(),
            leido ? numero(cambio.costeAnualDespues, quilmer::ColumnaFlota::CosteAnual) : QString(),
            estado};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c >= 2 && c < 8) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            item->setToolTip(c == 0 || c == 8 ? textos[c] : QString());
            m_tabla->setItem(f, c, item);
        }
        m_cambios.push_back(std::move(cambio));
    }
    m_tabla->resizeColumnsToContents();
    // Long names give way to the figures; their tooltips hold them whole.
    m_tabla->setColumnWidth(0, std::min(m_tabla->columnWidth(0), 320));
    m_tabla->setColumnWidth(8, std::min(m_tabla->columnWidth(8), 360));
    QApplication::restoreOverrideCursor();
    m_aviso->setText(aGrabar == 1 ? u"Se grabará 1 cálculo al pulsar «Aceptar»."_s
                                  : u"Se grabarán %1 cálculos al pulsar «Aceptar»."_s.arg(aGrabar));
    m_aceptar->setEnabled(aGrabar > 0);
}

// Saves each calculation that changes, one by one; one that cannot be saved keeps its bytes and the
// others go on.
void DialogoGasoleo::accept() {
    std::vector<quilmer::FilaFlota> despues = m_filas;
    QStringList sinCambiar;
    int grabados = 0;
    bool recargar = false;
    const QString abierto = m_enUso.archivo ? m_enUso.archivo() : QString();
    int total = 0;
    for (const quilmer::CambioGasoleo& cambio : m_cambios) {
        total += cambio.cambia && cambio.error.empty() ? 1 : 0;
    }
    m_progreso->setMaximum(std::max(total, 1));
    m_progreso->setValue(0);
    m_progreso->show();
    setEnabled(false);
    for (std::size_t i = 0; i < m_cambios.size(); ++i) {
        quilmer::CambioGasoleo& cambio = m_cambios[i];
        if (!cambio.cambia || !cambio.error.empty()) {
            continue;
        }
        m_progreso->setValue(m_progreso->value() + 1);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Asked again now: the user may have edited it while the preview was on screen.
        if (AbiertoConCambios(cambio.archivo)) {
            sinCambiar.append(
                u"«%1» está abierto con cambios sin guardar: no se ha cambiado."_s.arg(Nombre(cambio.archivo)));
            continue;
        }
        if (const std::string fallo = quilmer::GrabarCambioGasoleo(cambio, quilmer::AhoraLocal()); !fallo.empty()) {
            sinCambiar.append(u"«%1» no se ha grabado: %2"_s.arg(Nombre(cambio.archivo), DeUtf8(fallo)));
            continue;
        }
        ++grabados;
        despues[i].costeKm = cambio.costeKmDespues;
        despues[i].costeAnual = cambio.costeAnualDespues;
        recargar = recargar || (!abierto.isEmpty() && QFileInfo(abierto).canonicalFilePath() ==
                                                          QFileInfo(DeUtf8(cambio.archivo)).canonicalFilePath());
    }
    setEnabled(true);
    if (recargar && m_enUso.recargar) {
        m_enUso.recargar();
    }
    m_resumen = DeUtf8(quilmer::FraseCambioGasoleo(grabados, quilmer::TotalizarFlota(m_filas).costeKm,
                                                   quilmer::TotalizarFlota(despues).costeKm, FormatoLocal()));
    if (!sinCambiar.isEmpty()) {
        m_resumen += u"\n\n"_s + sinCambiar.join(u"\n"_s);
    }
    QDialog::accept();
}
