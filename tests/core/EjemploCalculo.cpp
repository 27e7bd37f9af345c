/*
 * Builds one fixed calculation and runs tables of edits against it. The stored fields are filled
 * in by hand, DerivarCampos completes both sets, and a case then edits its own fresh copy of the
 * personal set. Edits accumulate on that copy before the expected fields are compared.
 */
#include "EjemploCalculo.h"

#include "model/Numeros.h"
#include "sheets/Edicion.h"
#include "sheets/Hojas.h"

namespace quilmer::prueba {

JuegoValores JuegoEjemplo() {
    JuegoValores juego;
    juego.T(1) = Valor::Texto("Articulado Carga General");
    const double tecnicas[] = {420, 40000, 25000, 5, 2, 4, 2, 6};
    // The array starts at field 2, hence i - 2: T(2) takes 420 and T(9) takes 6. It must keep
    // eight entries.
    for (int i = 2; i <= 9; ++i) {
        juego.T(i) = tecnicas[i - 2];
    }
    juego.E(1) = Valor::Texto("Carga general, nacional");
    juego.E(2) = 120000.0;
    juego.E(3) = 80.0;
    juego.E(7) = 35.0;
    juego.E(8) = 0.0;
    juego.E(9) = 0.0;
    juego.F1(1) = 15000000.0;
    juego.F1(11) = 4000000.0;
    // A field set to 0.0 holds a number, which is not the same as an empty field.
    for (const int i : {3, 6, 8, 13, 16, 18, 22, 24}) {
        juego.F1(i) = 0.0;
    }
    juego.F1(21) = 6.0;
    juego.F1(23) = 10.0;
    juego.F2(1) = 20.0;
    juego.F2(4) = 0.0;
    juego.F2(7) = 15.0;
    juego.F2(10) = 0.0;
    juego.F2(13) = 80.0;
    juego.F2(16) = 5.0;
    juego.F2(18) = 4.5;
    juego.F2(19) = 1.5;
    for (const int i : {14, 16, 18, 20, 22, 24, 30, 32, 34, 36, 38, 40}) {
        juego.F3(i) = 0.0;
    }
    juego.F3(1) = 3500000.0;
    juego.F3(3) = 3500.0;
    juego.F3(5) = 220.0;
    juego.F3(8) = 2.5;
    juego.F3(12) = 600000.0;
    juego.F3(28) = 150000.0;
    juego.V(1) = 16.0;
    juego.V(2) = 150.0;
    juego.V(5) = 5.0;
    juego.V(9) = 0.0;
    juego.V(12) = 0.0;
    juego.V(16) = 40000.0;
    juego.V(18) = 40000.0;
    juego.V(20) = 35000.0;
    juego.V(22) = 30000.0;
    juego.V(24) = 100000.0;
    juego.V(25) = 120000.0;
    juego.V(26) = 150000.0;
    juego.V(27) = 150000.0;
    juego.V(28) = 2.5;
    juego.V(32) = 3.0;
    juego.I(1) = 1000000.0;
    return juego;
}

Calculo CalculoEjemplo() {
    Calculo calculo{JuegoEjemplo(), JuegoEjemplo()};
    // The derivation works in place on both sets. ASSERT_TRUE cannot be used in a function that
    // returns a value, so a failure is recorded and the calculation is returned anyway.
    EXPECT_TRUE(DerivarCampos(calculo));
    return calculo;
}

JuegoValores PersonalEjemplo() {
    return CalculoEjemplo().ValoresS;
}

void EsperarValor(const Valor& obtenido, const Valor& esperado) {
    // The tolerance applies only when both are numbers; a number against a text or an empty value
    // goes to the exact comparison.
    if (esperado.EsNumero() && obtenido.EsNumero()) {
        EXPECT_NEAR(obtenido.Num(), esperado.Num(), 1e-6);
    } else {
        EXPECT_EQ(obtenido, esperado) << "obtenido " << obtenido.Num() << " \"" << obtenido.Txt() << '"';
    }
}

void ComprobarCasoHoja(const CasoHoja& caso) {
    JuegoValores personal = PersonalEjemplo();
    for (std::size_t n = 0; n < caso.ediciones.size(); ++n) {
        const auto& [campo, valor] = caso.ediciones[n];
        const ResultadoConfirmacion resultado =
            ConfirmarCampo(personal, campo.hoja, campo.numero, valor, FormatoEspanol());
        // With three edits only n = 2 gives 3 == 3, so an earlier edit that fails breaks the case
        // even when falla is true.
        const bool ultima = n + 1 == caso.ediciones.size();
        EXPECT_EQ(resultado.fallo, ultima && caso.falla) << NombreCampo(campo) << ": " << resultado.mensaje;
        // Required of the rejected edit too: failing its check must not count as a calculation
        // error.
        EXPECT_FALSE(resultado.errorCalculo);
    }
    // Compared after a failing last edit as well, so such a case also states what the rejection
    // leaves behind.
    for (const auto& [campo, valor] : caso.esperados) {
        SCOPED_TRACE(NombreCampo(campo));
        EsperarValor(personal(campo), valor);
    }
}

} // namespace quilmer::prueba
