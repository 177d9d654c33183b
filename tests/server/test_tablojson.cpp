/*
 * Tests the table JSON writer TabloJsonYaz, the readers TabloJsonOku and TabloJsonOkuAgactan, and
 * SunucuCevabi, which reads tables out of a "result" array. Most cases build a small document,
 * read it, and then compare either the cells of the TableData or a part of the ServerError
 * message. The two readers are checked against each other through oku. On success oku writes the
 * table back with TabloJsonYaz; on failure it gives the error text. So the readers agree when
 * these strings are equal. Data-driven cases pair a _data slot that adds rows with a slot that
 * fetches them by column name.
 */
#include "server/sunucucevabi.h"
#include "server/tablojson.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <random>

using namespace dorvanto;

namespace {
// JSON written with single quotes, for readability.
QByteArray J(const char *s) { return QByteArray(s).replace(char(39), char(34)); }

// What a reader makes of a text: the table written back, or "hata: " and the message.
QString oku(TableData (*okuyucu)(std::string_view), const QByteArray &metin)
{
    // Only ServerError is caught; any other exception from a reader propagates to the caller
    // instead of becoming a "hata: " string.
    try {
        // The view covers exactly metin.size() bytes, so a zero byte inside the text does not end
        // it; a table that was read is turned back into text so two readers can be compared as
        // strings.
        return QString::fromUtf8(TabloJsonYaz(okuyucu(std::string_view(metin.constData(), std::size_t(metin.size())))));
    } catch (const ServerError &e) {
        // Callers count accepted documents by testing for this prefix; a written table starts with
        // "{", as wireText shows, so the two results never look alike.
        return QStringLiteral("hata: ") + e.message();
    }
}

// Builds one column of each of the ten field types and three rows: one filled with awkward values,
// one left all null, and one with extreme or empty values in some columns and nulls in the rest.
TableData ornekTablo()
{
    TableData t;
    t.addColumn({"STOKNO", FieldType::Int});
    // The third member is the size; only ADI has one, so the round trip also checks that columns
    // without a size come back with the same size.
    t.addColumn({"ADI", FieldType::String, 50});
    t.addColumn({"FIYAT", FieldType::Float});
    t.addColumn({"TUTAR", FieldType::Currency});
    t.addColumn({"ADET", FieldType::Int64});
    t.addColumn({"VAR", FieldType::Bool});
    t.addColumn({"TARIH", FieldType::Date});
    t.addColumn({"SAAT", FieldType::DateTime});
    t.addColumn({"NOT", FieldType::Memo});
    t.addColumn({"RESIM", FieldType::Blob});
    // appendRow returns the new row's index, which set needs; roundTrip's spot checks rely on this
    // first row being row 0.
    int r = t.appendRow();
    t.set(r, 0, 1042);
    // Quote, backslash, newline, tab and the control character 0x01 must all be escaped by the
    // writer, and the Turkish letters check non-ASCII text.
    t.set(r, 1, QString("Fren balatası \"ön\" \\ şİğüÇ\n\t\x01"));
    // 0.1 has no exact binary form, so it reads back equal only if enough digits are written to
    // select the same double.
    t.set(r, 2, 0.1);
    t.set(r, 3, 1234567.891);
    // 9007199254740993 is 2^53 + 1, which no double can hold; passed through a double it would
    // come back as 9007199254740992.
    t.set(r, 4, qlonglong(9007199254740993LL));
    t.set(r, 5, true);
    // date and datetime cells are set as doubles, one whole and one with a fraction of .75, so
    // both number forms are written for these types.
    t.set(r, 6, 45000.0);
    t.set(r, 7, 45000.75);
    // 2000 copies of one non-ASCII character make a long memo whose UTF-8 form is 4000 bytes.
    t.set(r, 8, QString(2000, QChar(0x015F)));
    // The explicit length 10 keeps the leading zero byte and everything after it; the plain char
    // pointer constructor would stop at that zero.
    t.set(r, 9, QByteArray("\x00\xff\x10 binary", 10));
    // The index is not used; leaving the row unset makes every cell of row 1 null.
    r = t.appendRow(); // all nulls
    r = t.appendRow();
    // Written as -2147483647 - 1 because 2147483648 alone does not fit in int before the minus is
    // applied; this is the lowest 32-bit int.
    t.set(r, 0, -2147483647 - 1);
    // An empty string is set, not left unset, so the writer must keep "" apart from null.
    t.set(r, 1, QString(""));
    // -1e300 is finite, so unlike NaN or infinity it has to be written as a number and read back
    // as one.
    t.set(r, 2, -1e300);
    t.set(r, 5, false);
    return t;
}
} // namespace

class TestTabloJson : public QObject {
    Q_OBJECT
private slots:
    // Writes ornekTablo, reads it back with TabloJsonOku, and compares every column definition and
    // every cell, nullness included. It then spot-checks the escaped text, the 2^53 + 1 int64 and
    // 0.1.
    void roundTrip()
    {
        const TableData t = ornekTablo();
        const QByteArray metin = TabloJsonYaz(t);
        const TableData u = TabloJsonOku(std::string_view(metin.constData(), std::size_t(metin.size())));
        QCOMPARE(u.columnCount(), t.columnCount());
        QCOMPARE(u.rowCount, t.rowCount);
        for (int c = 0; c < t.columnCount(); ++c) {
            QCOMPARE(u.columns[c].def.name, t.columns[c].def.name);
            QCOMPARE(u.columns[c].def.type, t.columns[c].def.type);
            QCOMPARE(u.columns[c].def.size, t.columns[c].def.size);
            for (int r = 0; r < t.rowCount; ++r) {
                QCOMPARE(u.isNull(r, c), t.isNull(r, c));
                QCOMPARE(u.value(r, c), t.value(r, c));
            }
        }
        QCOMPARE(u.asString(0, 1), QString("Fren balatası \"ön\" \\ şİğüÇ\n\t\x01"));
        QCOMPARE(u.asInt64(0, 4), 9007199254740993LL);
        QCOMPARE(u.asFloat(0, 2), 0.1);
    }

    // Repeated texts are shared between cells, unique ones are not looked up for
    // long; either way every cell must come back with its own value.
    void manyRowsRepeatedAndUniqueTexts()
    {
        // Three string columns: a cycle of four brands that includes the empty string, a text
        // unique to every row, and a column holding one text for rows 0 to 999 and a new one in
        // each later row.
        TableData t;
        t.addColumn({"MARKA", FieldType::String});
        t.addColumn({"BARKOD", FieldType::String});
        t.addColumn({"KARISIK", FieldType::String});
        const QStringList markalar{"BOSCH", "VALEO", "MAHLE", ""};
        for (int i = 0; i < 3000; ++i) {
            const int r = t.appendRow();
            // i % 4 == 3 picks the empty string, so rows 3, 7, 11 and so on check an empty text
            // among repeated ones.
            t.set(r, 0, markalar[i % 4]);
            t.set(r, 1, QString("869%1").arg(i));
            t.set(r, 2, i < 1000 ? QString("SABİT") : QString("değişen %1").arg(i));
        }
        const QByteArray metin = TabloJsonYaz(t);
        // TabloJsonOku takes a std::string_view, so the temporary std::string converts implicitly
        // and lives only for the call; u is used after it is gone.
        const TableData u = TabloJsonOku(metin.toStdString());
        QCOMPARE(u.rowCount, 3000);
        for (int r = 0; r < 3000; ++r) {
            QCOMPARE(u.asString(r, 0), markalar[r % 4]);
            QCOMPARE(u.asString(r, 1), QString("869%1").arg(r));
            QCOMPARE(u.asString(r, 2), r < 1000 ? QString("SABİT") : QString("değişen %1").arg(r));
        }
    }

    // Pins the exact bytes the writer produces: no spaces, "size" only on the column that has one,
    // and a row of unset cells written as nulls.
    void wireText()
    {
        TableData t;
        t.addColumn({"STOKNO", FieldType::Int});
        t.addColumn({"BARKOD", FieldType::String, 50});
        const int r = t.appendRow();
        t.set(r, 0, 1042);
        t.set(r, 1, QString("AB-1200"));
        t.appendRow();
        // J turns each apostrophe (character 39) into a double quote (character 34), so the
        // expected text is the real JSON.
        QCOMPARE(TabloJsonYaz(t),
                 J("{'columns':[{'name':'STOKNO','type':'int'},{'name':'BARKOD','type':'string','size':50}],"
                   "'rows':[[1042,'AB-1200'],[null,null]]}"));
    }

    // NaN and infinity have no JSON number form; the expected text shows both cells written as
    // null.
    void nonFiniteWrittenAsNull()
    {
        TableData t;
        t.addColumn({"FIYAT", FieldType::Float});
        // appendRow is called inside the argument list, so each set goes to the row just added:
        // row 0 holds NaN, row 1 infinity.
        t.set(t.appendRow(), 0, std::numeric_limits<double>::quiet_NaN());
        t.set(t.appendRow(), 0, std::numeric_limits<double>::infinity());
        const QByteArray metin = TabloJsonYaz(t);
        QCOMPARE(metin, QByteArray(J("{'columns':[{'name':'FIYAT','type':'float'}],'rows':[[null],[null]]}")));
    }

    // What the writer makes, the reader takes back to the same double: whole floats
    // beyond the 64-bit integers too, which plain digits would make an integer
    // literal too large for the reader.
    void floatsReadBackAsWritten_data()
    {
        // deger is the double put in, and yazi is the exact cell text expected, or empty when only
        // the read-back matters.
        QTest::addColumn<double>("deger");
        QTest::addColumn<QByteArray>("yazi");
        QTest::newRow("ordinary") << 123.5 << QByteArray("123.5");
        // A whole double is written without a fraction, as 45000.
        QTest::newRow("whole") << 45000.0 << QByteArray("45000");
        // (the rest: only that they read back)
        QTest::newRow("below 2^63") << 9.0e18 << QByteArray();
        QTest::newRow("2^63") << 9223372036854775808.0 << QByteArray();
        // Written as plain digits, values past 2^64 would be integer text that a float column
        // refuses (see 18446744073709551616 below), so these rows check that whatever form the
        // writer picks reads back.
        QTest::newRow("beyond 2^64") << 777777777777777712506.12 << QByteArray();
        QTest::newRow("2^64 + a little") << 18446744073709555712.0 << QByteArray();
        QTest::newRow("negative beyond") << -123456789012345678901.0 << QByteArray();
        QTest::newRow("1e300") << 1.0e300 << QByteArray();
        QTest::newRow("tiny") << 1.0e-300 << QByteArray();
    }
    void floatsReadBackAsWritten()
    {
        QFETCH(double, deger);
        QFETCH(QByteArray, yazi);
        TableData t;
        t.addColumn({"TUTAR", FieldType::Float});
        t.set(t.appendRow(), 0, deger);
        const QByteArray metin = TabloJsonYaz(t);
        // Rows with an empty yazi skip the text check.
        if (!yazi.isEmpty())
            QCOMPARE(metin, J("{'columns':[{'name':'TUTAR','type':'float'}],'rows':[[") + yazi + "]]}");
        const TableData u = TabloJsonOku(std::string_view(metin.constData(), std::size_t(metin.size())));
        QCOMPARE(u.asFloat(0, 0), deger);
    }

    // Members may come in either order, an empty columns array gives a table with no columns, and
    // a "size" of null is accepted.
    void emptyTable()
    {
        const TableData u = TabloJsonOku(J("{'columns':[],'rows':[]}").toStdString());
        QCOMPARE(u.columnCount(), 0);
        QCOMPARE(u.rowCount, 0);
        const TableData v = TabloJsonOku(J("{'rows':[],'columns':[{'name':'A','type':'int','size':null}]}").toStdString());
        QCOMPARE(v.columnCount(), 1);
        QCOMPARE(v.rowCount, 0);
    }

    // tur is the type of the single column, deger the raw JSON text of its only cell, and beklenen
    // the QVariant that cell must hold.
    void acceptedValues_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<QVariant>("beklenen");
        QTest::newRow("int") << "int" << QByteArray("-5") << QVariant(-5);
        QTest::newRow("int max") << "int" << QByteArray("2147483647") << QVariant(2147483647);
        QTest::newRow("int64 big") << "int64" << QByteArray("9223372036854775807")
                                   << QVariant(qlonglong(9223372036854775807LL));
        // An integer literal is accepted in a float column and becomes 3.0; date also takes a
        // whole number as a double.
        QTest::newRow("float from integer") << "float" << QByteArray("3") << QVariant(3.0);
        QTest::newRow("float exponent") << "float" << QByteArray("1.5e2") << QVariant(150.0);
        QTest::newRow("currency") << "currency" << QByteArray("12.34") << QVariant(12.34);
        QTest::newRow("date whole") << "date" << QByteArray("45000") << QVariant(45000.0);
        QTest::newRow("datetime fraction") << "datetime" << QByteArray("45000.5") << QVariant(45000.5);
        QTest::newRow("bool") << "bool" << QByteArray("true") << QVariant(true);
        QTest::newRow("string escapes") << "string" << QByteArray("\"a\\\"b\\u015f\\n\"")
                                        << QVariant(QString("a\"b\u015f\n"));
        QTest::newRow("memo") << "memo" << QByteArray(J("'uzun'")) << QVariant(QString("uzun"));
        // 'AAEC' is base64 for the three bytes 0, 1, 2, so blob cells travel as base64 text.
        QTest::newRow("blob") << "blob" << QByteArray(J("'AAEC'")) << QVariant(QByteArray("\x00\x01\x02", 3));
        // null is accepted in an int column and gives an invalid QVariant.
        QTest::newRow("null") << "int" << QByteArray("null") << QVariant();
    }
    void acceptedValues()
    {
        QFETCH(QString, tur);
        QFETCH(QByteArray, deger);
        QFETCH(QVariant, beklenen);
        // J is applied only to the fixed parts, so a deger holding double quotes and escapes, as
        // in the string row, is not altered.
        const QByteArray metin = J("{'columns':[{'name':'X','type':'") + tur.toLatin1() + J("'}],'rows':[[") + deger + "]]}";
        const TableData u = TabloJsonOku(metin.toStdString());
        QCOMPARE(u.rowCount, 1);
        QCOMPARE(u.value(0, 0), beklenen);
    }

    // Each row is a document TabloJsonOku must refuse and a piece its message must contain; rows
    // are counted from 1 in messages, as the rows:[1] case shows.
    void rejected_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QString>("mesajParcasi");
        QTest::newRow("not json") << QByteArray("{\"columns\": [") << "JSON değil: yapısı bozuk";
        QTest::newRow("html") << QByteArray("<html>hata</html>") << "JSON değil";
        QTest::newRow("empty") << QByteArray("") << "JSON değil: cevap boş";
        QTest::newRow("array") << QByteArray("[]") << "Tablo bekleniyordu";
        QTest::newRow("no columns") << QByteArray(J("{'rows':[]}")) << "\"columns\" üyesi yok";
        QTest::newRow("no rows") << QByteArray(J("{'columns':[]}")) << "\"rows\" üyesi yok";
        QTest::newRow("columns object") << QByteArray(J("{'columns':{},'rows':[]}")) << "dizi değil";
        QTest::newRow("rows object") << QByteArray(J("{'columns':[],'rows':{}}")) << "dizi değil";
        QTest::newRow("column not object") << QByteArray(J("{'columns':['A'],'rows':[]}")) << "nesne değil";
        QTest::newRow("column without name") << QByteArray(J("{'columns':[{'type':'int'}],'rows':[]}")) << "adı yok";
        QTest::newRow("column empty name") << QByteArray(J("{'columns':[{'name':'','type':'int'}],'rows':[]}"))
                                           << "adı yok";
        QTest::newRow("column without type") << QByteArray(J("{'columns':[{'name':'A'}],'rows':[]}")) << "türü yok";
        QTest::newRow("unknown type") << QByteArray(J("{'columns':[{'name':'A','type':'decimal'}],'rows':[]}"))
                                      << "türü bilinmiyor: decimal";
        QTest::newRow("bad size") << QByteArray(J("{'columns':[{'name':'A','type':'string','size':-1}],'rows':[]}"))
                                  << "uzunluğu geçersiz";
        // Names A and a clash, so column names are compared without regard to case.
        QTest::newRow("duplicate column")
            << QByteArray(J("{'columns':[{'name':'A','type':'int'},{'name':'a','type':'int'}],'rows':[]}"))
            << "iki kez";
        QTest::newRow("row not array") << QByteArray(J("{'columns':[{'name':'A','type':'int'}],'rows':[1]}"))
                                       << "1. satır dizi değil";
        QTest::newRow("short row")
            << QByteArray(J("{'columns':[{'name':'A','type':'int'},{'name':'B','type':'int'}],'rows':[[1,2],[1]]}"))
            << "2. satırda 1 değer var, 2 sütun";
        QTest::newRow("long row") << QByteArray(J("{'columns':[{'name':'A','type':'int'}],'rows':[[1,2]]}"))
                                  << "1. satırda 2 değer var, 1 sütun";
        // Here the message is checked only for the column name, STOKNO here and ADI below, so a
        // wrong cell can be traced to its column.
        QTest::newRow("string in int")
            << QByteArray(J("{'columns':[{'name':'STOKNO','type':'int'}],'rows':[['12']]}")) << "STOKNO";
        QTest::newRow("fraction in int") << QByteArray(J("{'columns':[{'name':'A','type':'int'}],'rows':[[1.5]]}"))
                                         << "ondalıklı sayı değer olamaz";
        // 2147483648 is one past the highest 32-bit int, so an int column keeps to 32 bits
        // although the text is a valid JSON integer.
        QTest::newRow("int overflow") << QByteArray(J("{'columns':[{'name':'A','type':'int'}],'rows':[[2147483648]]}"))
                                      << "32 bitlik";
        // 18446744073709551615 is 2^64 - 1; it fits an unsigned 64-bit number but not int64.
        QTest::newRow("int64 overflow")
            << QByteArray(J("{'columns':[{'name':'A','type':'int64'}],'rows':[[18446744073709551615]]}"))
            << "sınırların dışında";
        QTest::newRow("number in string")
            << QByteArray(J("{'columns':[{'name':'ADI','type':'string'}],'rows':[[5]]}")) << "ADI";
        QTest::newRow("string in float")
            << QByteArray(J("{'columns':[{'name':'FIYAT','type':'float'}],'rows':[['1,5']]}")) << "metin değer olamaz";
        QTest::newRow("number in bool") << QByteArray(J("{'columns':[{'name':'A','type':'bool'}],'rows':[[1]]}"))
                                        << "tamsayı değer olamaz";
        QTest::newRow("fraction in date") << QByteArray(J("{'columns':[{'name':'A','type':'date'}],'rows':[[1.5]]}"))
                                          << "tam gün";
        QTest::newRow("bad base64") << QByteArray(J("{'columns':[{'name':'A','type':'blob'}],'rows':[['@@@']]}"))
                                    << "base64";
        QTest::newRow("object value") << QByteArray(J("{'columns':[{'name':'A','type':'string'}],'rows':[[{}]]}"))
                                      << "nesne değer olamaz";
        // This text does not go through J, so the byte 0xff stays inside the quotes, where no
        // UTF-8 sequence can start with it.
        QTest::newRow("bad utf8") << QByteArray("{\"columns\":[{\"name\":\"A\",\"type\":\"string\"}],\"rows\":[[\"\xff\"]]}")
                                  << "geçersiz UTF-8";
        // Anything other than whitespace after the closing brace is refused.
        QTest::newRow("trailing garbage") << QByteArray(J("{'columns':[],'rows':[]} x")) << "JSON değil";
    }
    // Besides containing the expected piece, the message must contain none of the listed English
    // words, which would show a parser's own message passed through.
    void rejected()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QString, mesajParcasi);
        try {
            TabloJsonOku(metin.toStdString());
            QFAIL("the bad table was accepted");
        } catch (const ServerError &e) {
            QVERIFY2(e.message().contains(mesajParcasi), qPrintable(e.message()));
            // our own words: none of the parser's English
            for (const char *ingilizce : {"JSON document", "improper", "Empty", "error", "UTF8"})
                QVERIFY2(!e.message().contains(QLatin1String(ingilizce)), qPrintable(e.message()));
        }
    }

    // The reader goes through the text once without a parse tree and takes only what
    // a full parse takes: a value behind the one it stops at, a member it does not
    // read, what follows the table, numbers at the edges of their kinds, strings that
    // need decoding. `beklenen` is the value of the one cell, or (with `hata` set) a
    // part of the message.
    void edgesOfTheOnePassReader_data()
    {
        // With hata empty, the document must read into one row whose only cell equals beklenen;
        // with hata set, reading must throw a message containing it.
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QVariant>("beklenen");
        QTest::addColumn<QString>("hata");
        // tablo wraps one cell of type tur into a one-column, one-row document; hucre goes through
        // J so string cells can be written with apostrophes.
        auto tablo = [](const char *tur, const char *hucre) {
            return J("{'columns':[{'name':'X','type':'") + tur + J("'}],'rows':[[") + J(hucre) + "]]}";
        };
        // numbers
        QTest::newRow("int64 lowest") << tablo("int64", "-9223372036854775808")
                                      << QVariant(qlonglong(std::numeric_limits<qint64>::min())) << QString();
        // One below the lowest int64 is refused as a number, with the same message as 1e400,
        // before any column check.
        QTest::newRow("int64 below lowest") << tablo("int64", "-9223372036854775809") << QVariant()
                                            << "JSON değil: geçersiz ya da aralık dışı bir sayı";
        QTest::newRow("int minus zero") << tablo("int", "-0") << QVariant(0) << QString();
        // 1e2 is refused in an int column although its value is the whole number 100, and so is
        // 3.0 below: only plain integer text fits.
        QTest::newRow("int exponent") << tablo("int", "1e2") << QVariant() << "ondalıklı sayı değer olamaz";
        // A float column takes integer text from -2^63 up to 2^64 - 1, read as the nearest double;
        // one past either end is refused as an out-of-range number.
        QTest::newRow("float highest unsigned") << tablo("float", "18446744073709551615")
                                                << QVariant(18446744073709551615.0) << QString();
        QTest::newRow("float lowest signed") << tablo("float", "-9223372036854775808")
                                             << QVariant(-9223372036854775808.0) << QString();
        QTest::newRow("float integer beyond 64 bits") << tablo("float", "18446744073709551616") << QVariant()
                                                      << "JSON değil: geçersiz ya da aralık dışı bir sayı";
        QTest::newRow("float negative beyond 64 bits") << tablo("float", "-9223372036854775809") << QVariant()
                                                       << "JSON değil: geçersiz ya da aralık dışı bir sayı";
        QTest::newRow("float 1e400") << tablo("float", "1e400") << QVariant()
                                     << "JSON değil: geçersiz ya da aralık dışı bir sayı";
        // 1e-400 is below the smallest double and becomes 0.0 without an error, while 1e400 above
        // is refused.
        QTest::newRow("float underflow") << tablo("float", "1e-400") << QVariant(0.0) << QString();
        QTest::newRow("float leading zero") << tablo("float", "01") << QVariant()
                                            << "JSON değil: geçersiz ya da aralık dışı bir sayı";
        QTest::newRow("date big integer") << tablo("date", "9223372036854775807")
                                          << QVariant(9223372036854775807.0) << QString();
        // the forms the server writes, read without the parser, and their neighbours
        QTest::newRow("int 18 digits") << tablo("int64", "-123456789012345678")
                                       << QVariant(qlonglong(-123456789012345678LL)) << QString();
        QTest::newRow("int 19 digits") << tablo("int64", "1234567890123456789")
                                       << QVariant(qlonglong(1234567890123456789LL)) << QString();
        QTest::newRow("int leading zero") << tablo("int", "012") << QVariant() << "JSON değil";
        QTest::newRow("int fraction of zeros") << tablo("int", "3.0") << QVariant() << "ondalıklı sayı değer olamaz";
        // 2.675 has no exact double; the cell is compared with what the C++ literal 2.675 gives.
        QTest::newRow("float fraction") << tablo("float", "2.675") << QVariant(2.675) << QString();
        QTest::newRow("float negative fraction") << tablo("float", "-1234.5") << QVariant(-1234.5) << QString();
        QTest::newRow("float 15 digits") << tablo("float", "1234567890.12345") << QVariant(1234567890.12345)
                                         << QString();
        QTest::newRow("float 16 digits") << tablo("float", "0.1000000000000001") << QVariant(0.1000000000000001)
                                         << QString();
        QTest::newRow("float zero fraction") << tablo("currency", "0.05") << QVariant(0.05) << QString();
        // 9007199254740993 lies halfway between the doubles 2^53 and 2^53 + 2; rounding to even
        // gives 9007199254740992.
        QTest::newRow("float beyond 2^53") << tablo("float", "9007199254740993") << QVariant(9007199254740992.0)
                                           << QString();
        // 20 digits and more, with a zero before the point: the on-demand parser's own
        // reading overflows (0.0276... for 0.95000000000000000000), the value must be the
        // rounded decimal all the same
        for (const char *uzun : {"0.95000000000000000000", "-0.91876504282649851546", "0.91876504282649851546e2",
                                 "0.00000000000000000000000000012345678901234567890123"})
            QTest::newRow(qPrintable(QStringLiteral("float many digits %1").arg(uzun)))
                << tablo("float", uzun) << QVariant(std::strtod(uzun, nullptr)) << QString();
        // JSON needs digits on both sides of a point, and it does not allow a lone minus or a
        // leading zero before more digits, so each of these is refused.
        QTest::newRow("float trailing dot") << tablo("float", "1.") << QVariant() << "JSON değil";
        QTest::newRow("float leading dot") << tablo("float", ".5") << QVariant() << "JSON değil";
        QTest::newRow("float minus alone") << tablo("float", "-") << QVariant() << "JSON değil";
        QTest::newRow("float two dots") << tablo("float", "1.2.3") << QVariant() << "JSON değil";
        QTest::newRow("float leading zero fraction") << tablo("float", "00.5") << QVariant() << "JSON değil";
        // atoms
        QTest::newRow("bool cut short") << tablo("bool", "tru") << QVariant() << "JSON değil: geçersiz bir değer var";
        QTest::newRow("null cut short") << tablo("int", "nul") << QVariant() << "JSON değil: geçersiz bir değer var";
        QTest::newRow("null too long") << tablo("string", "nulll") << QVariant()
                                       << "JSON değil: geçersiz bir değer var";
        QTest::newRow("false then spaces") << tablo("bool", "false \n ") << QVariant(false) << QString();
        // strings
        QTest::newRow("nul character") << tablo("string", "'a\\u0000b'") << QVariant(QString("a") + QChar(0) + "b")
                                       << QString();
        QTest::newRow("surrogate pair") << tablo("string", "'\\ud83d\\udd27 anahtar'")
                                        << QVariant(QString::fromUtf8("\U0001F527 anahtar")) << QString();
        QTest::newRow("lone surrogate") << tablo("string", "'\\ud800'") << QVariant() << "geçersiz bir metin var";
        QTest::newRow("bad escape") << tablo("string", "'a\\x'") << QVariant() << "geçersiz bir metin var";
        // After J the cell is "ab\"", so the escaped quote is the last character and must not be
        // taken as the end of the text.
        QTest::newRow("escaped quote last") << tablo("string", "'ab\\''") << QVariant(QString("ab\"")) << QString();
        QTest::newRow("escaped backslash last") << tablo("memo", "'ab\\\\'") << QVariant(QString("ab\\"))
                                                << QString();
        QTest::newRow("string then spaces") << tablo("string", "'ŞİŞ' \t ") << QVariant(QString("ŞİŞ")) << QString();
        // A raw byte below 0x20 inside quotes is refused; it must come as an escape.
        QTest::newRow("bare control character") << tablo("string", "'a\x01" "b'") << QVariant() << "geçersiz bir metin var";
        // \/ is a legal JSON escape for a slash, so the base64 text is AA/C after unescaping and
        // decodes to the three bytes given.
        QTest::newRow("blob with escape") << tablo("blob", "'AA\\/C'") << QVariant(QByteArray("\x00\x0f\xc2", 3))
                                          << QString();
        // structure the reader passes over or stops at
        QTest::newRow("syntax fault behind a wrong value")
            << J("{'columns':[{'name':'X','type':'int'}],'rows':[['bir'],[1 2]]}") << QVariant()
            << "JSON değil: yapısı bozuk";
        // Breaks after the rows, inside a row and in members the table does not use are all
        // reported, not stepped over.
        QTest::newRow("rows followed by garbage") << J("{'columns':[{'name':'X','type':'int'}],'rows':[[1]] x}")
                                                  << QVariant() << "JSON değil: yapısı bozuk";
        QTest::newRow("row closed by brace") << J("{'columns':[{'name':'X','type':'int'}],'rows':[[1}]}")
                                             << QVariant() << "JSON değil: yapısı bozuk";
        QTest::newRow("empty value in int row") << J("{'columns':[{'name':'X','type':'int'},{'name':'Y','type':'int'}],'rows':[[1,,2]]}")
                                                << QVariant() << "JSON değil: yapısı bozuk";
        QTest::newRow("empty value in float row") << J("{'columns':[{'name':'X','type':'float'},{'name':'Y','type':'string'}],'rows':[[,'a']]}")
                                                  << QVariant() << "JSON değil: yapısı bozuk";
        QTest::newRow("empty value in string row") << J("{'columns':[{'name':'X','type':'string'},{'name':'Y','type':'int'}],'rows':[['a',,1]]}")
                                                   << QVariant() << "JSON değil: yapısı bozuk";
        QTest::newRow("trailing comma in row") << J("{'columns':[{'name':'X','type':'int'}],'rows':[[1,]]}")
                                               << QVariant() << "JSON değil: yapısı bozuk";
        QTest::newRow("second document") << J("{'columns':[{'name':'X','type':'int'}],'rows':[[1]]} {}")
                                         << QVariant() << "JSON değil: yapısı bozuk";
        QTest::newRow("closing bracket too many") << J("{'columns':[{'name':'X','type':'int'}],'rows':[[1]]}]")
                                                  << QVariant() << "JSON değil: yapısı bozuk";
        QTest::newRow("bad atom in another member")
            << J("{'columns':[{'name':'X','type':'int'}],'rows':[[1]],'not':tru}") << QVariant()
            << "JSON değil: geçersiz bir değer var";
        QTest::newRow("bad atom in a column definition")
            << J("{'columns':[{'name':'X','type':'int','renk':nul}],'rows':[[1]]}") << QVariant()
            << "JSON değil: geçersiz bir değer var";
        // 2000 nested brackets in an unused member are refused for depth even though the reader
        // takes no value from that member.
        QTest::newRow("too deep in another member")
            << J("{'columns':[{'name':'X','type':'int'}],'rows':[[1]],'not':") + QByteArray(2000, '[')
                   + QByteArray(2000, ']') + "}"
            << QVariant() << "JSON değil: cevap çok derin";
        // valid shapes off the server's usual one
        QTest::newRow("another member") << J("{'columns':[{'name':'X','type':'int'}],'rows':[[7]],'not':[1,{}]}")
                                        << QVariant(7) << QString();
        QTest::newRow("rows first") << J("{'rows':[[7]],'columns':[{'name':'X','type':'int'}]}") << QVariant(7)
                                    << QString();
        QTest::newRow("escaped member name") << J("{'columns':[{'n\\u0061me':'X','type':'int'}],'rows':[[7]]}")
                                             << QVariant(7) << QString();
        QTest::newRow("spaces everywhere")
            << J(" {\n 'columns' : [ { 'name' : 'X' , 'type' : 'int' , 'size' : null } ] ,\r\n 'rows' : [ [ 7 ] ] } \n")
            << QVariant(7) << QString();
    }
    void edgesOfTheOnePassReader()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QVariant, beklenen);
        QFETCH(QString, hata);
        try {
            const TableData u = TabloJsonOku(std::string_view(metin.constData(), std::size_t(metin.size())));
            QVERIFY2(hata.isEmpty(), "the bad table was accepted");
            QCOMPARE(u.rowCount, 1);
            QCOMPARE(u.value(0, 0), beklenen);
            if (beklenen.typeId() == QMetaType::QString)
                QCOMPARE(u.columns[0].uzunluk(0), beklenen.toString().size());
        } catch (const ServerError &e) {
            QVERIFY2(!hata.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(hata), qPrintable(e.message()));
        }
    }

    // A fault the one-pass reader steps over must not pass: a few tokens put in at
    // every place of a table that holds every kind of cell, and each time both
    // readers answer alike (the same message, or the same table written back). A
    // string read only through its text once let what followed it pass, up to the
    // next comma of its level: a colon, an object, a brace that closed nothing.
    void readersAgreeOnTokensPutInAnywhere()
    {
        // Three bases: every kind of cell with a null row between, a single string column, and a
        // bool column before a string.
        const QByteArray tabanlar[] = {
            J("{'columns':[{'name':'A','type':'string','size':null},{'name':'B','type':'int'},"
              "{'name':'C','type':'bool'},{'name':'D','type':'float'},{'name':'E','type':'blob'},"
              "{'name':'F','type':'memo'}],'rows':[['x',1,true,1.5,'QQ==','\\u0131'],"
              "[null,null,null,null,null,null],['y',-2,false,0,'','z']]}"),
            J("{'columns':[{'name':'A','type':'string'}],'rows':[['x'],[null],['y']]}"),
            J("{'columns':[{'name':'A','type':'bool'},{'name':'B','type':'string'}],'rows':[[true,'x'],[null,null]]}"),
        };
        // 31 fragments: values after a colon or space, commas, lone brackets and braces,
        // member-like pairs, and row or member tails that can close a structure early.
        const char *ekler[] = {":1", ":'a'", ":[]", ":{}", ":[1]", " 1", " 'a'", ":null", " null", ":true",
                               ",1", ",'a'", ",null", "1,", "'a',", "null,", "}", "]", "{", "[", ":", "'a':1,",
                               ":['a',1]", " ]", "],[", "}{", ":['a']", ",'a']", ":[['a']]", "],['a'", ":[{'a':'b'}],'c':[['x']]}"};
        int denenen = 0, alinan = 0;
        for (const QByteArray &taban : tabanlar) {
            // Each base must be accepted on its own, so any refusal below comes from the inserted
            // fragment.
            QVERIFY(!oku(TabloJsonOku, taban).startsWith(QStringLiteral("hata")));
            for (const char *ek : ekler) {
                const QByteArray e = J(ek);
                // i runs to taban.size() inclusive, so the fragment is also appended after the
                // last byte; each base gives (size + 1) times 31 documents.
                for (qsizetype i = 0; i <= taban.size(); ++i) {
                    QByteArray metin = taban;
                    metin.insert(i, e);
                    const QString hizli = oku(TabloJsonOku, metin);
                    const QString agac = oku(TabloJsonOkuAgactan, metin);
                    // Agreement means the whole result text is equal: the same table written back,
                    // or the same "hata: " message.
                    if (hizli != agac)
                        QFAIL(qPrintable(QStringLiteral("%1\n tek geçiş: %2\n ağaç: %3")
                                             .arg(QString::fromUtf8(metin), hizli.left(300), agac.left(300))));
                    ++denenen;
                    alinan += hizli.startsWith(QStringLiteral("hata")) ? 0 : 1;
                }
            }
        }
        // most are faults, some are valid tables (a row's value changed in place)
        QVERIFY(alinan > 0 && alinan < denenen);
    }

    // Valid tables made at random (a fixed seed, so a failure repeats): every kind
    // of cell, numbers of up to 22 digits with and without fraction and exponent,
    // texts short, long, repeated and escaped, nulls, whitespace between tokens, and
    // tables past the first rows' guess of the row count. Both readers give the same
    // table, written back. The on-demand parser's own number reading was once taken
    // for a float with 20 digits after "0."; it came back as another number.
    void readersAgreeOnGeneratedTables()
    {
        // A fixed seed makes every run build the same 3000 tables, so a failing table can be
        // rebuilt.
        std::mt19937 rng(20261213);
        // R(n) gives 0 to n - 1; in R(R(3) ? 6 : 22) the bound is 6 two times in three, otherwise
        // 22.
        auto R = [&](int n) { return int(rng() % unsigned(n)); };
        // Three of the seven choices are empty, so most tokens have no whitespace between them.
        auto bosluk = [&] {
            static const char *b[] = {"", "", "", " ", "\n", "  \t", "\r\n"};
            return QByteArray(b[R(7)]);
        };
        // kesirli allows a fraction and an exponent; only float, currency and datetime cells get
        // it.
        auto sayi = [&](bool kesirli) {
            QByteArray s = R(4) == 0 ? "-" : "";
            // n is 1 to 6 digits two times in three, otherwise 1 to 22, so some integers exceed
            // int64 and both readers must refuse them.
            const int n = 1 + R(R(3) ? 6 : 22);
            // A single 0 stands for the whole number one time in five; otherwise the first digit
            // is 1 to 9, so no text has a leading zero.
            if (R(5) == 0) {
                s += '0';
            } else {
                s += char('1' + R(9));
                for (int i = 1; i < n; ++i)
                    s += char('0' + R(10));
            }
            if (kesirli && R(2)) {
                s += '.';
                // The fraction has 1 to 4 digits two times in three, otherwise up to 24, reaching
                // the long decimals checked against strtod above.
                for (int i = 0, k = 1 + R(R(3) ? 4 : 24); i < k; ++i)
                    s += char('0' + R(10));
            }
            // One number in eight of those allowed gets an exponent of 0 to 29 with either sign
            // and either case, such as 12.5E-29.
            if (kesirli && R(8) == 0)
                s += QByteArray(R(2) ? "e" : "E") + (R(2) ? "-" : "") + QByteArray::number(R(30));
            return s;
        };
        // gorulen holds texts already written in the current table so that later cells can repeat
        // them byte for byte.
        QList<QByteArray> gorulen;
        auto metin = [&] {
            // Once any exist, one text in three is an earlier one repeated.
            if (!gorulen.isEmpty() && R(3) == 0)
                return gorulen[R(int(gorulen.size()))];
            // The six escape or non-ASCII pieces take 6 of the 24 values of k; the other values
            // give letters, two times in three the text's own letter.
            static const char *parca[] = {"\\\\", "\\\"", "\\u00e7", "\xc3\xa7", "\\n", "\xc4\xb1"};
            QByteArray s = "\"";
            const char harf = char('a' + R(26));
            // One text in four has up to 299 pieces, the rest fewer than 20.
            for (int i = 0, n = R(4) == 0 ? R(300) : R(20); i < n; ++i) {
                const int k = R(24);
                s += k < 6 ? QByteArray(parca[k]) : QByteArray(1, R(3) ? harf : char('a' + R(26)));
            }
            s += '"';
            // Only half of the new texts are remembered, so repeated and unique texts mix.
            if (R(2))
                gorulen.append(s);
            return s;
        };
        // The switch below picks a cell generator by these same positions, 0 to 9.
        static const char *turler[] = {"int", "int64", "float", "currency", "date", "datetime", "bool", "string", "memo", "blob"};
        int alinan = 0;
        for (int tablo = 0; tablo < 3000; ++tablo) {
            // Cleared for each table, so texts are repeated only within one document.
            gorulen.clear();
            const int sutun = 1 + R(5);
            QList<int> tur;
            QByteArray j = "{" + bosluk() + "\"columns\"" + bosluk() + ":[";
            for (int c = 0; c < sutun; ++c) {
                tur.append(R(10));
                // Names S0, S1 and so on cannot clash; one column in three gets a size of 0 to 99,
                // whatever its type.
                j += (c ? "," : "") + bosluk() + "{\"name\":\"S" + QByteArray::number(c) + "\",\"type\":\"" + turler[tur[c]]
                    + "\"" + (R(3) == 0 ? ",\"size\":" + QByteArray::number(R(100)) : QByteArray()) + "}";
            }
            j += "]," + bosluk() + "\"rows\":[";
            // One table in six has 200 to 599 rows, enough to pass the row-count guess; the rest
            // have 0 to 19.
            for (int r = 0, satir = R(6) == 0 ? 200 + R(400) : R(20); r < satir; ++r) {
                j += (r ? "," : "") + bosluk() + "[";
                for (int c = 0; c < sutun; ++c) {
                    j += (c ? "," : "") + bosluk();
                    // One cell in ten is null, whatever the column type.
                    if (R(10) == 0) {
                        j += "null";
                        continue;
                    }
                    switch (tur[c]) {
                    // int cells stay within -1000 to 999, so they always fit 32 bits.
                    case 0: j += QByteArray::number(R(2000) - 1000); break;
                    case 1: case 4: j += sayi(false); break;
                    case 2: case 3: case 5: j += sayi(true); break;
                    case 6: j += R(2) ? "true" : "false"; break;
                    case 7: case 8: j += metin(); break;
                    // Blob cells are a fixed four-character base64 text or empty.
                    default: j += R(2) ? "\"QUJD\"" : "\"\""; break;
                    }
                    j += bosluk();
                }
                j += "]";
            }
            j += "]" + bosluk() + "}";
            const QString hizli = oku(TabloJsonOku, j);
            const QString agac = oku(TabloJsonOkuAgactan, j);
            if (hizli != agac)
                QFAIL(qPrintable(QStringLiteral("tablo %1:\n%2\n tek geçiş: %3\n ağaç: %4")
                                     .arg(tablo)
                                     .arg(QString::fromUtf8(j.left(2000)), hizli.left(300), agac.left(300))));
            alinan += hizli.startsWith(QStringLiteral("hata")) ? 0 : 1;
        }
        // numbers out of a column's range are refused; most tables are taken
        QVERIFY2(alinan > 1500, qPrintable(QString::number(alinan)));
    }

    // "-0" is the integer zero, "-0.0" the negative zero, as a full parse reads them.
    void minusZeroInFloatColumn()
    {
        // -0 is integer text and gives positive zero; -0.0 and -0e3 are float text and keep the
        // sign, which std::signbit shows where == 0.0 would not.
        const TableData u = TabloJsonOku(J("{'columns':[{'name':'X','type':'float'}],'rows':[[-0],[-0.0],[-0e3]]}")
                                             .toStdString());
        QCOMPARE(u.rowCount, 3);
        QVERIFY(!std::signbit(u.asFloat(0, 0)));
        QVERIFY(std::signbit(u.asFloat(1, 0)));
        QVERIFY(std::signbit(u.asFloat(2, 0)));
    }

    // An answer of tables: read in the constructor; another accessor still sees the
    // answer's values, and a table taken twice comes back the same.
    void answerOfTables_data()
    {
        // govde is the whole answer, adet the number of values SunucuCevabi is told to expect, and
        // hata a piece of the expected message or empty.
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("hata");
        const QByteArray t1 = J("{'columns':[{'name':'A','type':'string'}],'rows':[['bir'],['iki']]}");
        QTest::newRow("one table") << J("{'result':[") + t1 + "]}" << 1 << QString();
        QTest::newRow("two tables") << J("{'result':[") + t1 + "," + t1 + "]}" << 2 << QString();
        QTest::newRow("another member") << J("{'result':[") + t1 + J("],'x':1}") << 1 << QString();
        // The length of the result array must match adet exactly, whether too short or too long.
        QTest::newRow("one table too few") << J("{'result':[") + t1 + "]}" << 2 << "1 değer var, 2 bekleniyordu";
        QTest::newRow("one table too many") << J("{'result':[") + t1 + "," + t1 + "]}" << 1
                                            << "2 değer var, 1 bekleniyordu";
        QTest::newRow("garbage after") << J("{'result':[") + t1 + "]} x" << 1 << "JSON değil: yapısı bozuk";
        QTest::newRow("bad atom after") << J("{'result':[") + t1 + J("],'x':fals}") << 1
                                        << "JSON değil: geçersiz bir değer var";
        QTest::newRow("unclosed") << J("{'result':[") + t1 << 1 << "JSON değil";
    }
    void answerOfTables()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, adet);
        QFETCH(QString, hata);
        try {
            // The answer is read in the constructor, so every refusal in this case is thrown here;
            // "TeslimVer" is passed as given.
            const SunucuCevabi c(govde, "TeslimVer", adet);
            QVERIFY2(hata.isEmpty(), "the bad answer was accepted");
            for (int i = 0; i < adet; ++i)
                for (int kez = 0; kez < 2; ++kez) {
                    const TableData t = c.tablo(i);
                    QCOMPARE(t.rowCount, 2);
                    QCOMPARE(t.asString(1, 0), QString("iki"));
                }
            try {
                (void)c.metin(0);
                QFAIL("a table was read as a text");
            } catch (const ServerError &e) {
                QVERIFY2(e.message().contains("0. değeri metin olmalı, gelen: nesne"), qPrintable(e.message()));
            }
            // Table 0 still reads after the refused metin call.
            QCOMPARE(c.tablo(0).asString(0, 0), QString("bir"));
        } catch (const ServerError &e) {
            QVERIFY2(!hata.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(hata), qPrintable(e.message()));
        }
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestTabloJson)
#include "test_tablojson.moc"
