#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"
#include "ui/sheets/DescripcionHojas.h"

#include <QWidget>

#include <vector>

class CajaCampo;
class Marco;

// One of the seven input sheets (frmTecnicas ... frmCostesIndirectos), built from its description:
// the outer frame Frame1, the personal column FrameS and the reference column FrameO with the same
// inner frames, captions and boxes. The sheet shows the record and forwards edits to the core.
class HojaEntrada : public QWidget {
    Q_OBJECT
public:
    HojaEntrada(const DescripcionHoja& descripcion, quilmer::Calculo& calculo, const quilmer::FormatoNumero& formato,
                QChar separador, QWidget* parent);

    quilmer::Hoja hoja() const { return m_descripcion.hoja; }
    int altoTwips() const { return m_descripcion.alto; }
    Marco* marcoExterior() const { return m_marco1; }

    // The captions of Frame1 (with the reference description), FrameS and FrameO (with their dates).
    void PonerTitulos();
    // Every box of both columns from the record.
    void MostrarCampos();
    // The personal boxes of those fields that lie on this sheet.
    void MostrarCampos(const std::vector<quilmer::CampoId>& campos);

    // The box of field k in the column of `juego`; nullptr without one.
    CajaCampo* caja(int k, quilmer::Juego juego = quilmer::Juego::Personal) const;
    // The field that has, or last had, the focus on this sheet (the first input field before that).
    CajaCampo* cajaActiva() const;
    // Its position for scrolling, in twips: its top in its frame plus that frame's top in its own.
    int PosicionCampoActivo() const;

signals:
    // A personal box got the focus and shows its bare value.
    void CampoEntrado();
    // A commit changed these fields of the personal set; every sheet shows them before any message.
    void CamposCambiados(const std::vector<quilmer::CampoId>& campos);

protected:
    // Tab and Shift+Tab go round the sheet's personal input boxes, wrapping at either end.
    bool focusNextPrevChild(bool siguiente) override;

private:
    void Construir(QWidget* columna, quilmer::Juego juego);
    void Entrar(CajaCampo* caja);
    void Confirmar(CajaCampo* caja, bool enter);
    void MostrarCaja(CajaCampo* caja, const quilmer::JuegoValores& juego);
    // The personal value of the box's field as it is edited: bare.
    QString TextoDesnudo(const CajaCampo* caja) const;

    const DescripcionHoja& m_descripcion;
    quilmer::Calculo& m_calculo;
    const quilmer::FormatoNumero& m_formato;
    QChar m_separador;
    Marco* m_marco1;
    Marco* m_columnaS;
    Marco* m_columnaO;
    std::vector<CajaCampo*> m_cajasS; // by field number; nullptr where a field has no box
    std::vector<CajaCampo*> m_cajasO;
    std::vector<CajaCampo*> m_ordenTab; // the personal input boxes in tab order
    CajaCampo* m_activa = nullptr;
};
