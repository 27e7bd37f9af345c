#include "ui/analysis/AvisoEdicion.h"

#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include "analysis/Ediciones.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QLabel* Etiqueta(const QString& nombre, bool enRojo, QWidget* parent) {
    auto* etiqueta = new QLabel(parent);
    etiqueta->setObjectName(nombre);
    etiqueta->setWordWrap(true);
    if (enRojo) {
        QPalette paleta = etiqueta->palette();
        paleta.setColor(QPalette::WindowText, QColor(192, 0, 0));
        etiqueta->setPalette(paleta);
    }
    return etiqueta;
}

} // namespace

AvisoEdicion::AvisoEdicion(QWidget* parent)
    : QWidget(parent), m_edicion(Etiqueta(u"lblEdicionAlmadrel"_s, false, this)),
      m_masReciente(Etiqueta(u"lblEdicionMasReciente"_s, true, this)), m_comparar(new QPushButton(u"Comparar"_s, this)),
      m_antigua(Etiqueta(u"lblEdicionAntigua"_s, true, this)) {
    m_comparar->setObjectName(u"cmbCompararEdicion"_s);
    connect(m_comparar, &QPushButton::clicked, this, &AvisoEdicion::Comparar);
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(m_edicion, 0, 0, 1, 2);
    rejilla->addWidget(m_masReciente, 1, 0);
    rejilla->addWidget(m_comparar, 1, 1, Qt::AlignTop);
    rejilla->addWidget(m_antigua, 2, 0, 1, 2);
    rejilla->setColumnStretch(0, 1);
}

void AvisoEdicion::Mostrar(const quilmer::Calculo& calculo) {
    const quilmer::EdicionesEncontradas ediciones = BuscarEdiciones();
    m_edicion->setText(u"Referencia: "_s + DescribirReferencia(calculo, ediciones) + u'.');
    const std::optional<int> tipo = quilmer::TipoDeDescripcion(calculo.ValoresO.T(1));
    const quilmer::Edicion* actual = nullptr;
    if (tipo && ediciones.actuales.at(static_cast<std::size_t>(*tipo))) {
        actual = &*ediciones.actuales.at(static_cast<std::size_t>(*tipo));
    }
    const bool masReciente = actual != nullptr && quilmer::DiaAnterior(calculo.FechaO(), actual->fecha);
    m_masReciente->setText(
        masReciente ? DeUtf8(quilmer::FraseEdicionMasReciente(AUtf8(TextoFecha(actual->fecha)), *actual)) : QString());
    m_masReciente->setVisible(masReciente);
    m_comparar->setVisible(masReciente);
    const QDate hoy = QDate::currentDate();
    const bool antigua =
        actual != nullptr && quilmer::EdicionAntigua(actual->fecha, {hoy.year(), hoy.month(), hoy.day(), 0, 0, 0});
    m_antigua->setText(antigua ? DeUtf8(quilmer::FraseEdicionAntigua(AUtf8(TextoFecha(actual->fecha)))) : QString());
    m_antigua->setVisible(antigua);
}
