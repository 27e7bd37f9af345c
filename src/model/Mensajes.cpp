/*
 * Maps a file error to the Spanish text a person sees. One function serves opening and saving in
 * general, the other the load of the reference data, with longer texts for a missing file or
 * directory. No error gives an empty text, and errors without a text of their own share one
 * closing message.
 */
#include "Mensajes.h"

namespace quilmer {

std::string_view MensajeArchivo(ErrorArchivo error) {
    // There is no default, so a compiler can warn when a new ErrorArchivo value is not handled;
    // such a value would get the closing message.
    switch (error) {
    case ErrorArchivo::Ninguno:
        return {};
    case ErrorArchivo::NoEncontrado:
        return "Archivo no encontrado.";
    case ErrorArchivo::NombreNoValido:
        return "Nombre de archivo no válido.";
    case ErrorArchivo::DirectorioNoEncontrado:
        return "El subdirectorio no existe.";
    case ErrorArchivo::SoloLectura:
        return "El archivo es de solo lectura: no se puede escribir en él.";
    case ErrorArchivo::CarpetaSinEscritura:
        return "No se puede escribir en la carpeta.";
    case ErrorArchivo::NombreLargo:
        return "El nombre del archivo es demasiado largo para el sistema de archivos: escriba uno más corto.";
    case ErrorArchivo::SinNombre:
        return "Escriba el nombre del archivo.";
    case ErrorArchivo::CaracterNoAdmitido:
        // A raw string, so the backslash and the quote in the list need no escaping.
        return R"(El sistema de archivos de la carpeta no admite en un nombre ninguno de estos caracteres: \ : * ? " < > |)";
    // The open and save dialog has no message of its own for a volume that is not ready.
    case ErrorArchivo::DispositivoNoPreparado:
    case ErrorArchivo::MalEstado:
        break;
    }
    return "Archivo en mal estado.";
}

std::string MensajeCargaAlmadrel(ErrorArchivo error) {
    switch (error) {
    case ErrorArchivo::Ninguno:
        return {};
    case ErrorArchivo::NoEncontrado:
        // The doubled CR LF leaves the third of the five lines empty.
        return "Archivo no encontrado en el\r\nsubdirectorio ...\\Almadrel\r\n\r\n"
               "Los datos del Almadrel deben\r\nestar en este subdirectorio.";
    case ErrorArchivo::DirectorioNoEncontrado:
        return "El subdirectorio ...\\Almadrel\r\nno existe.\r\n\r\n"
               "Los datos del Almadrel deben\r\nestar en este subdirectorio.";
    // These are named one by one although they share the closing text, which keeps a new error
    // from slipping in unnoticed.
    case ErrorArchivo::NombreNoValido:
    case ErrorArchivo::DispositivoNoPreparado:
    case ErrorArchivo::MalEstado:
    case ErrorArchivo::SoloLectura:
    case ErrorArchivo::CarpetaSinEscritura:
    case ErrorArchivo::NombreLargo:
    case ErrorArchivo::SinNombre:
    case ErrorArchivo::CaracterNoAdmitido:
        break;
    }
    return "Archivo en mal estado.";
}

} // namespace quilmer
