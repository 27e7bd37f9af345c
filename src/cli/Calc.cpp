#include "Calc.h"

#include "ArchivoCalculado.h"
#include "ArgumentosCalc.h"
#include "CalcAnalisis.h"
#include "CalcFlota.h"
#include "CalcPorte.h"
#include "LibroCalculos.h"
#include "ResumenCalc.h"
#include "SalidaCsv.h"
#include "SalidaJson.h"

#include "analysis/EdicionAlmadrel.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "results/Motor.h"
#include "sheets/Hojas.h"

#include <optional>

namespace quilmer {

namespace {

// `referencia`: the reference file whose reference set replaces the one saved in the file, if any.
void Calcular(ArchivoCalculado& archivo, const Calculo* referencia) {
    const ErrorArchivo error = CargarCalculo(archivo.nombre, archivo.calculo);
    if (error != ErrorArchivo::Ninguno) {
        archivo.error = MensajeArchivo(error);
    } else if ((referencia != nullptr && !AdoptarAlmadrel(archivo.calculo, *referencia)) ||
               !AbrirCalculo(archivo.calculo) || !Actualizar(archivo.calculo)) {
        archivo.error = MensajeArchivo(ErrorArchivo::MalEstado);
    }
}

// The file of --referencia, read once: one that cannot be read, or whose reference set the sheets
// cannot open, is refused before any calculation is costed.
ErrorArchivo LeerReferencia(const std::string& nombre, Calculo& referencia) {
    const ErrorArchivo error = CargarCalculo(nombre, referencia);
    if (error != ErrorArchivo::Ninguno) {
        return error;
    }
    Calculo abierto = referencia;
    return AbrirCalculo(abierto) ? ErrorArchivo::Ninguno : ErrorArchivo::MalEstado;
}

} // namespace

int EjecutarCalc(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const std::variant<OrdenCalc, int> leida = LeerOrden(args, out, err);
    if (const int* estado = std::get_if<int>(&leida)) {
        return *estado;
    }
    const OrdenCalc& orden = std::get<OrdenCalc>(leida);
    const Salida salida = orden.salida;

    std::optional<Calculo> referencia;
    if (orden.referencia) {
        referencia.emplace();
        const ErrorArchivo error = LeerReferencia(*orden.referencia, *referencia);
        if (error != ErrorArchivo::Ninguno) {
            return ErrorDeUso(err,
                              "archivo de referencia " + *orden.referencia + ": " + std::string(MensajeArchivo(error)));
        }
    }

    std::string texto;
    const bool conArray = salida == Salida::Json || salida == Salida::Analisis || salida == Salida::Porte;
    if (conArray) {
        texto += "[\n";
    } else if (salida == Salida::Flota) {
        texto += "{\"vehiculos\": [\n";
    } else if (salida == Salida::Csv || salida == Salida::CsvEs) {
        AnadirCabeceraCsv(texto, salida == Salida::Csv ? kCsv : kCsvEspanol);
    }
    std::optional<LibroCalculos> libro;
    if (salida == Salida::Xlsx) {
        libro.emplace(orden.libro);
    }
    int estado = 0;
    std::vector<FilaFlota> flota; // for the totals
    for (std::size_t n = 0; n < orden.archivos.size(); ++n) {
        ArchivoCalculado archivo{orden.archivos[n], {}, {}};
        Calcular(archivo, referencia ? &*referencia : nullptr);
        std::string analisis;
        if (salida == Salida::Analisis && archivo.error.empty() &&
            !AnadirAnalisisJson(analisis, archivo.calculo, orden.tarifa)) {
            archivo.error = MensajeArchivo(ErrorArchivo::MalEstado);
        }
        std::string errorPorte; // this file's reason when it cannot be priced
        if (salida == Salida::Porte && archivo.error.empty()) {
            errorPorte = AnadirPorteJson(analisis, archivo.calculo, orden.porte);
            archivo.error = errorPorte;
        }
        if (!archivo.error.empty()) {
            estado = 1;
            err << kPrograma << ": " << archivo.nombre << ": " << archivo.error << '\n';
        }
        switch (salida) {
        case Salida::Json:
        case Salida::Analisis:
        case Salida::Porte:
            AnadirJson(texto, archivo, analisis);
            texto += n + 1 < orden.archivos.size() ? ",\n" : "\n";
            break;
        case Salida::Csv:
        case Salida::CsvEs:
            AnadirCsv(texto, archivo, salida == Salida::Csv ? kCsv : kCsvEspanol);
            break;
        case Salida::Xlsx:
            if (archivo.error.empty()) {
                libro->Anadir(archivo.nombre, archivo.calculo);
            } else {
                libro->AnadirError(archivo.nombre, archivo.error);
            }
            break;
        case Salida::Resumen:
            AnadirResumen(texto, archivo);
            break;
        case Salida::Flota:
            if (archivo.error.empty()) {
                flota.push_back(FilaDeCalculo(archivo.nombre, archivo.calculo, orden.tarifa));
            } else {
                flota.push_back(FilaConError(archivo.nombre, std::string(archivo.error)));
            }
            AnadirVehiculoJson(texto, flota.back());
            texto += n + 1 < orden.archivos.size() ? ",\n" : "\n";
            break;
        }
        // Written file by file, so that a long run shows its progress and holds little in memory.
        out << texto;
        texto.clear();
    }
    if (conArray) {
        out << "]\n";
    } else if (salida == Salida::Flota) {
        texto = "], \"total\": ";
        AnadirTotalFlotaJson(texto, flota);
        out << texto << "}\n";
    }
    if (libro) {
        if (const std::string fallo = libro->Cerrar(); !fallo.empty()) {
            err << kPrograma << ": " << orden.libro << ": " << fallo << '\n';
            estado = 1;
        }
    }
    out.flush();
    return estado;
}

} // namespace quilmer
