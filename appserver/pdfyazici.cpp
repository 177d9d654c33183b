/*
 * Builds a small PDF in memory. Each page collects raw content-stream operators for text and
 * lines. bitir then writes the catalog, the page tree, two Helvetica fonts, a shared encoding, one
 * page/content object pair per page and the cross-reference table. Text is turned into single
 * bytes that match that encoding, and widths are estimated for right alignment. The constructor
 * opens a first page, so drawing calls always have a latest page to append to.
 */
#include "appserver/pdfyazici.h"

#include <cstdio>

namespace dorvanto::appserver {

namespace {
// Two fixed decimals for every coordinate and size, so 12.5 is written as "12.50".
QByteArray sayi(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return QByteArray(b);
}
} // namespace

PdfBelge::PdfBelge() { yeniSayfa(); }

void PdfBelge::yeniSayfa() { m_sayfalar.emplace_back(); }

// Six Turkish letters outside Latin-1 take codes 128–133, the codes the Differences array of
// object 5 names. Control characters become spaces, other Latin-1 characters pass through, and
// anything else becomes '?'. Parentheses and backslash are escaped because they delimit the PDF
// string literal.
QByteArray PdfBelge::kodla(const QString &metin)
{
    QByteArray c;
    for (QChar ch : metin) {
        const char16_t u = ch.unicode();
        char b;
        switch (u) {
        case u'Ğ': b = char(0x80); break;
        case u'ğ': b = char(0x81); break;
        case u'Ş': b = char(0x82); break;
        case u'ş': b = char(0x83); break;
        case u'İ': b = char(0x84); break;
        case u'ı': b = char(0x85); break;
        default:
            if (u < 0x20)
                b = ' ';
            else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
                b = char(u);
            else
                b = '?';
        }
        if (b == '(' || b == ')' || b == '\\')
            c.append('\\');
        c.append(b);
    }
    return c;
}

void PdfBelge::yazi(double x, double y, double boy, const QString &metin, bool kalin)
{
    QByteArray &s = m_sayfalar.back();
    s += "BT /" + QByteArray(kalin ? "F2 " : "F1 ") + sayi(boy) + " Tf " + sayi(x) + " " + sayi(y) + " Td ("
        + kodla(metin) + ") Tj ET\n";
}

// Estimates Helvetica widths per character in em units. For "12,50" at size 10 that is (4×0.556 +
// 0.278)×10 = 25.02 points, which sagaYasli subtracts from the right edge.
double YaziGenisligi(const QString &metin, double boy)
{
    double w = 0;
    for (QChar ch : metin) {
        if (ch.isDigit() || ch == u'.' || ch == u',')
            w += ch.isDigit() ? 0.556 : 0.278;
        else if (ch.isUpper())
            w += 0.667;
        else if (ch == u' ')
            w += 0.278;
        else
            w += 0.5;
    }
    return w * boy;
}

void PdfBelge::sagaYasli(double sagX, double y, double boy, const QString &metin, bool kalin)
{
    yazi(sagX - YaziGenisligi(metin, boy), y, boy, metin, kalin);
}

void PdfBelge::cizgi(double x1, double y1, double x2, double y2)
{
    m_sayfalar.back() += sayi(x1) + " " + sayi(y1) + " m " + sayi(x2) + " " + sayi(y2) + " l S\n";
}

QByteArray PdfBelge::bitir() const
{
    // objects: 1 catalog, 2 pages, 3 F1, 4 F2, 5 encoding, then page/content pairs
    std::vector<QByteArray> nesneler;
    // Page i is object 6+2i and its content stream is 7+2i. With two pages, Kids is "6 0 R 8 0 R"
    // and the contents are objects 7 and 9.
    const int n = int(m_sayfalar.size());
    QByteArray kids;
    for (int i = 0; i < n; ++i)
        kids += QByteArray::number(6 + 2 * i) + " 0 R ";
    nesneler.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    nesneler.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(n) + " >>");
    nesneler.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding 5 0 R >>");
    nesneler.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding 5 0 R >>");
    nesneler.push_back("<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [128 /Gbreve /gbreve "
                       "/Scedilla /scedilla /Idotaccent /dotlessi] >>");
    for (int i = 0; i < n; ++i) {
        nesneler.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R "
                           "/F2 4 0 R >> >> /Contents "
                           + QByteArray::number(7 + 2 * i) + " 0 R >>");
        const QByteArray &icerik = m_sayfalar[size_t(i)];
        nesneler.push_back("<< /Length " + QByteArray::number(icerik.size()) + " >>\nstream\n" + icerik
                           + "\nendstream");
    }
    QByteArray c("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    std::vector<qsizetype> yer;
    for (size_t i = 0; i < nesneler.size(); ++i) {
        // Records each object's byte offset before the object is appended, because the xref table
        // lists these offsets in object order.
        yer.push_back(c.size());
        c += QByteArray::number(qsizetype(i + 1)) + " 0 obj\n" + nesneler[i] + "\nendobj\n";
    }
    const qsizetype xref = c.size();
    c += "xref\n0 " + QByteArray::number(qsizetype(nesneler.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype y : yer) {
        char b[24];
        // Each entry is exactly 20 bytes: a ten-digit offset, the generation and "n", the fixed
        // width that PDF cross-reference entries need.
        std::snprintf(b, sizeof b, "%010lld 00000 n \n", static_cast<long long>(y));
        c += b;
    }
    c += "trailer\n<< /Size " + QByteArray::number(qsizetype(nesneler.size() + 1)) + " /Root 1 0 R >>\nstartxref\n"
         + QByteArray::number(xref) + "\n%%EOF\n";
    return c;
}

} // namespace dorvanto::appserver
