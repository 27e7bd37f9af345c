#include "Calc.h"

#include "ArchivoCalculado.h"
#include "ArgumentosCalc.h"
#include "CalcAnalisis.h"
#include "CalcFlota.h"
#include "CalcPorte.h"
#include "CifrasSalida.h"
#include "LibroCalculos.h"
#include "ResumenCalc.h"
#include "SalidaCsv.h"
#include "SalidaJson.h"
#include "TextosCalc.h"

#include "analysis/Apertura.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "sheets/Hojas.h"

#include <map>
#include <optional>
#include <vector>

namespace quilmer {

namespace {

// `referencia`: the reference file whose reference set replaces the one saved in the file, if any.
void Calcular(ArchivoCalculado& archivo, const Calculo* referencia) {
    if (const ErrorArchivo error = AbrirCalculo(archivo.nombre, archivo.calculo, referencia);
        error != ErrorArchivo::Ninguno) {
        archivo.error = MensajeArchivo(error);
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
    return DerivarCampos(abierto) ? ErrorArchivo::Ninguno : ErrorArchivo::MalEstado;
}

// For --referencia-actual: the current edition of the file's own vehicle type, read once per type. The
// message when the file has none (a file that cannot be read is left to the costing, which says why).
std::string EdicionActualDe(const std::string& nombre, const EdicionesEncontradas& ediciones,
                            std::map<int, Calculo>& leidas, const Calculo*& referencia) {
    Calculo leido;
    if (CargarCalculo(nombre, leido) != ErrorArchivo::Ninguno) {
        return {};
    }
    const std::optional<int> tipo = TipoDeDescripcion(leido.ValoresO.T(1));
    if (!tipo) {
        return "Su juego de referencia no es de ninguno de los quince tipos de vehículo.";
    }
    const std::optional<Edicion>& actual = ediciones.actuales.at(static_cast<std::size_t>(*tipo));
    if (!actual) {
        return "No se encuentra ninguna edición del Almadrel de su tipo de vehículo.";
    }
    auto leida = leidas.find(*tipo);
    if (leida == leidas.end()) {
        Calculo edicion;
        if (const ErrorArchivo error = LeerReferencia(actual->ruta.string(), edicion); error != ErrorArchivo::Ninguno) {
            return actual->ruta.string() + ": " + std::string(MensajeArchivo(error));
        }
        leida = leidas.emplace(*tipo, std::move(edicion)).first;
    }
    referencia = &leida->second;
    return {};
}

// One file's entry in the output chosen (the workbook writes its own). False when a number in it may not
// be written (CifrasSalida.h).
bool Escribir(std::string& texto, const ArchivoCalculado& archivo, Salida salida, std::string_view analisis) {
    switch (salida) {
    case Salida::Json:
    case Salida::Analisis:
    case Salida::Porte:
        return AnadirJson(texto, archivo, analisis);
    case Salida::Csv:
    case Salida::CsvEs:
        return AnadirCsv(texto, archivo, salida == Salida::Csv ? kCsv : kCsvEspanol);
    case Salida::Resumen:
        return AnadirResumen(texto, archivo);
    case Salida::Xlsx:
    case Salida::Flota:
    case Salida::NuevaEdicion:
    case Salida::GruposEdicion:
        break;
    }
    return true;
}

// One vehicle of --flota, kept in `flota` for the totals; a file whose figures may not be written becomes
// an error there too.
std::string EntradaFlota(ArchivoCalculado& archivo, std::optional<double> tarifa, const EdicionesEncontradas& ediciones,
                         std::vector<FilaFlota>& flota) {
    flota.push_back(archivo.error.empty() ? FilaDeCalculo(archivo.nombre, archivo.calculo, tarifa)
                                          : FilaConError(archivo.nombre, archivo.error));
    const FilaFlota& fila = flota.back();
    std::string vehiculo;
    if (!AnadirVehiculoJson(vehiculo, fila, ediciones.DeReferencia(fila.tipoReferencia, fila.fechaReferencia))) {
        archivo.error = kMensajeCifraNoFinita;
        flota.back() = FilaConError(archivo.nombre, archivo.error);
        vehiculo.clear();
        // The error entry holds no number.
        (void)AnadirVehiculoJson(vehiculo, flota.back(), nullptr);
    }
    return vehiculo;
}

} // namespace

std::string EntradaArchivo(ArchivoCalculado& archivo, const OrdenCalc& orden) {
    const Salida salida = orden.salida;
    std::string analisis; // the members of --analisis or --porte
    if (salida == Salida::Analisis && archivo.error.empty()) {
        archivo.error = AnadirAnalisisJson(analisis, archivo.calculo, orden.tarifa);
    } else if (salida == Salida::Porte && archivo.error.empty()) {
        archivo.error = AnadirPorteJson(analisis, archivo.calculo, orden.porte);
    }
    std::string entrada;
    if (!Escribir(entrada, archivo, salida, analisis)) {
        archivo.error = kMensajeCifraNoFinita;
        entrada.clear();
        // The error entry holds no number.
        (void)Escribir(entrada, archivo, salida, analisis);
    }
    return entrada;
}

int EjecutarCalc(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const std::variant<OrdenCalc, int> leida = LeerOrden(args, out, err);
    if (const int* estado = std::get_if<int>(&leida)) {
        return *estado;
    }
    const OrdenCalc& orden = std::get<OrdenCalc>(leida);
    const Salida salida = orden.salida;
    if (salida == Salida::GruposEdicion) {
        out << GruposEdicionJson();
        return 0;
    }
    if (salida == Salida::NuevaEdicion) {
        return EjecutarNuevaEdicion(orden.edicion, orden.archivos, out, err);
    }

    std::optional<Calculo> referencia;
    if (orden.referencia) {
        referencia.emplace();
        const ErrorArchivo error = LeerReferencia(*orden.referencia, *referencia);
        if (error != ErrorArchivo::Ninguno) {
            return ErrorDeUso(err,
                              "archivo de referencia " + *orden.referencia + ": " + std::string(MensajeArchivo(error)));
        }
    }

    std::optional<EdicionesEncontradas> ediciones;
    std::map<int, Calculo> edicionesLeidas;
    if (orden.referenciaActual) {
        ediciones = BuscarEdiciones(CarpetasCalc());
        for (const std::string& aviso : ediciones->avisos) {
            err << kPrograma << ": " << aviso << '\n';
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
    std::optional<EdicionesEncontradas> edicionesNombradas; // to name each reference set's edition
    if (salida == Salida::Xlsx) {
        libro.emplace(orden.libro);
    }
    if (salida == Salida::Xlsx || salida == Salida::Flota) {
        edicionesNombradas = ediciones ? *ediciones : BuscarEdiciones(CarpetasCalc());
    }
    int estado = 0;
    std::vector<FilaFlota> flota; // for the totals
    for (std::size_t n = 0; n < orden.archivos.size(); ++n) {
        ArchivoCalculado archivo{orden.archivos[n], {}, {}};
        const Calculo* referenciaArchivo = referencia ? &*referencia : nullptr;
        if (ediciones) {
            archivo.error = EdicionActualDe(archivo.nombre, *ediciones, edicionesLeidas, referenciaArchivo);
        }
        if (archivo.error.empty()) {
            Calcular(archivo, referenciaArchivo);
        }
        texto += EntradaArchivo(archivo, orden);
        if (salida == Salida::Flota) {
            texto += EntradaFlota(archivo, orden.tarifa, *edicionesNombradas, flota);
        }
        if (!archivo.error.empty()) {
            estado = 1;
            err << kPrograma << ": " << archivo.nombre << ": " << archivo.error << '\n';
        }
        if (conArray || salida == Salida::Flota) {
            texto += n + 1 < orden.archivos.size() ? ",\n" : "\n";
        } else if (salida == Salida::Xlsx) {
            if (archivo.error.empty()) {
                const Calculo& calculo = archivo.calculo;
                libro->Anadir(
                    archivo.nombre, calculo,
                    DescribirEdicion(TextoFecha(calculo.FechaO()), edicionesNombradas->DeReferencia(calculo)));
            } else {
                libro->AnadirError(archivo.nombre, archivo.error);
            }
        }
        // Written file by file, so that a long run shows its progress and holds little in memory.
        out << texto;
        texto.clear();
    }
    if (conArray) {
        out << "]\n";
    } else if (salida == Salida::Flota) {
        std::string total;
        if (!AnadirTotalFlotaJson(total, flota)) {
            total = "null";
            err << kPrograma << ": total: " << kMensajeCifraNoFinita << '\n';
            estado = 1;
        }
        out << "], \"total\": " << total << "}\n";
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
