#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// Printed pages laid out from the top down: paragraphs, titles, tables whose heading row repeats on every
// page they run onto, drawings, and a footer with "Página i de n" on each page. A document is laid out
// twice without painting (to count its pages and find where each section starts, for its contents) and
// then painted, so the same composing function serves all three passes (Escribir).
class Maquetacion {
public:
    static constexpr double kPuntosTexto = 9;     // body and tables
    static constexpr double kPuntosTabla = 8;     // the long tables
    static constexpr double kPuntosSeccion = 15;  // section titles
    static constexpr double kPuntosApartado = 11; // sub-section titles

    struct Columna {
        QString titulo;
        double ancho; // mm; 0 for the column that takes what the others leave
        Qt::Alignment alineacion = Qt::AlignRight;
        bool barra = false; // the column draws each row's bar, not a text
    };

    // A bar from the middle of its cell: `parte` of the cell's half width (-1 to 1).
    struct Barra {
        double parte;
        QColor color;
    };

    struct Fila {
        QStringList celdas;
        bool negrita = false;
        int sangria = 0;
        bool apartado = false;           // a heading row across the table
        std::optional<Barra> barra = {}; // drawn in the bar column
    };

    // Where a section starts, for a list of contents.
    struct InicioSeccion {
        QString titulo;
        int pagina;
    };

    // Lays out `componer` twice to count the pages and the sections, then paints it on `dispositivo`,
    // each page with `pie` and its number. `componer` gets the sections of the previous pass (empty in
    // the first). False when the device cannot be painted on.
    using Componer = std::function<void(Maquetacion&, const std::vector<InicioSeccion>&)>;
    // Asked as the job goes (at each page and each table row of every pass) with the page it is on and, in the
    // painting pass, the pages in all (0 before): false stops the job, which Escribir then reports as not
    // painted.
    using Seguir = std::function<bool(int pagina, int paginas)>;
    static bool Escribir(QPagedPaintDevice& dispositivo, const QString& pie, const Componer& componer,
                         const Seguir& seguir = {});

    double Mm(double mm) const { return mm * m_escala; }
    double ancho() const;
    // The bottom of the room for content on a page (the footer lies below it).
    double limite() const;
    int pagina() const { return m_pagina; }
    QPainter* pintor() const { return m_pintor; }
    // Where the next piece goes on the page.
    double y = 0;

    QFont Fuente(double puntos, bool negrita = false) const;
    // The size of `texto` in `fuente` wrapped at `anchoTexto`.
    QRectF Medir(const QFont& fuente, double anchoTexto, const QString& texto, int flags = Qt::TextWordWrap) const;
    void Texto(const QRectF& zona, int flags, const QString& texto, const QFont& fuente,
               const QColor& color = Qt::black) const;
    void Rellenar(const QRectF& zona, const QColor& color) const;
    // A row's bar in its cell, across the line in the cell's middle.
    void PintarBarra(const QRectF& celda, const std::optional<Barra>& barra) const;

    // `nota` at the foot of this page and every one after it, above the page number (a footnote that the
    // content of every page may need).
    void NotaAlPie(const QString& nota);

    // A new page when `alto` does not fit under what is there.
    void Reservar(double alto);
    void NuevaPagina();
    // A paragraph across the page, kept with at least `siguiente` of what follows it.
    void Parrafo(const QString& texto, double puntos = kPuntosTexto, bool negrita = false,
                 const QColor& color = Qt::black, double siguiente = 0);
    // A section starts a page; its title is underlined.
    void Seccion(const QString& titulo);
    // A sub-section title, kept with at least `siguiente` of what follows it.
    void Apartado(const QString& titulo, double siguiente);
    // A table across the page: every cell wraps within its column, so nothing is cut; a row never splits,
    // and the heading row repeats on every page the table runs onto.
    void Tabla(const std::vector<Columna>& columnas, const std::vector<Fila>& filas, double puntos = kPuntosTabla);
    // A drawing of height `alto` (mm) across the page, painted by `dibujo` in device units.
    void Grafico(double alto, const std::function<void(QPainter&, const QRectF&)>& dibujo);

private:
    Maquetacion(QPagedPaintDevice& dispositivo, QPainter* pintor, QString pie, int totalPaginas, const Seguir& seguir);
    void Pie();
    // False once the job is to stop: what is left is laid out no further.
    bool Seguimos();

    QPagedPaintDevice& m_dispositivo;
    QPainter* m_pintor;
    QString m_pie;
    QString m_nota;
    int m_total;
    double m_escala;
    int m_pagina = 1;
    bool m_correcto = true;
    const Seguir& m_seguir;
    bool m_parado = false;
    std::vector<InicioSeccion> m_secciones;
};
