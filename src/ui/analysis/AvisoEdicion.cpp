/*
 * Shows up to three sentences about an edition, with a button beside the second that is passed on
 * as the Comparar signal. The labels are built once, each tied to a sentence name, and Mostrar
 * fills or hides them each time it is given a new list.
 */
#include "ui/analysis/AvisoEdicion.h"

#include "ui/analysis/PaginaApartado.h"
#include "ui/widgets/Formato.h"

#include "analysis/Ediciones.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Empty until Mostrar gives it its sentence.
QLabel* Etiqueta(std::string_view nombre, QWidget* parent) {
    return EtiquetaFrase({{}, quilmer::Tono::Normal, nombre}, parent);
}

} // namespace

AvisoEdicion::AvisoEdicion(QWidget* parent)
    : QWidget(parent), m_edicion(Etiqueta(quilmer::kFraseEdicion, this)),
      m_masReciente(Etiqueta(quilmer::kFraseEdicionMasReciente, this)),
      m_comparar(new QPushButton(u"Comparar"_s, this)), m_antigua(Etiqueta(quilmer::kFraseEdicionAntigua, this)) {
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

// Can be called again with another list: a label whose sentence is no longer there is cleared and
// hidden, so no old text stays. Where a name appears twice, the first one counts.
void AvisoEdicion::Mostrar(const std::vector<quilmer::Frase>& frases) {
    const auto mostrar = [&](QLabel* etiqueta, std::string_view nombre) {
        const auto frase = std::ranges::find(frases, nombre, &quilmer::Frase::nombre);
        if (frase != frases.end()) {
            EstiloFrase(*etiqueta, *frase);
        } else {
            etiqueta->clear();
        }
        etiqueta->setVisible(frase != frases.end());
        return frase != frases.end();
    };
    mostrar(m_edicion, quilmer::kFraseEdicion);
    // The button follows its sentence: without a newer edition there is nothing to compare with.
    m_comparar->setVisible(mostrar(m_masReciente, quilmer::kFraseEdicionMasReciente));
    mostrar(m_antigua, quilmer::kFraseEdicionAntigua);
}
