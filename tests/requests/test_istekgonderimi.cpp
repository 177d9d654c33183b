// The comma-text form of a mail's lines and the lines of a memo's text.
#include "requests/istekgonderimi.h"

#include <QTest>

using namespace dorvanto;

class IstekGonderimiTesti : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the quoting rule for VirgulluMetin. A line is wrapped in double quotes when it
    // holds a space, a comma, a double quote or a character coded 1 to 31, tab included. Code 0,
    // code 127 and the no-break space 0xA0 are left unquoted, and a single quote is left as it is.
    // An inner double quote is doubled, and the lines are joined with commas.
    void virgulluMetin_data()
    {
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("beklenen");
        // No lines and one empty line give the same empty string, so the result cannot tell these
        // two inputs apart.
        QTest::newRow("hiç satır yok") << QStringList{} << QString();
        QTest::newRow("tek boş satır") << QStringList{""} << QString();
        QTest::newRow("iki düz satır") << QStringList{"A", "B"} << QStringLiteral("A,B");
        QTest::newRow("boşluklu satır") << QStringList{"iki kelime"} << QStringLiteral("\"iki kelime\"");
        QTest::newRow("baştaki ve sondaki boşluk") << QStringList{" a", "b "} << QStringLiteral("\" a\",\"b \"");
        QTest::newRow("virgül") << QStringList{"a,b"} << QStringLiteral("\"a,b\"");
        QTest::newRow("çift tırnak ikilenir") << QStringList{"5\"li"} << QStringLiteral("\"5\"\"li\"");
        // A lone double quote is first doubled and then wrapped, which gives four quote
        // characters: `"` becomes `""""`.
        QTest::newRow("yalnız çift tırnak") << QStringList{"\""} << QStringLiteral("\"\"\"\"");
        QTest::newRow("tek tırnak olduğu gibi") << QStringList{"Ali'nin"} << QStringLiteral("Ali'nin");
        QTest::newRow("sekme") << QStringList{"a\tb"} << QStringLiteral("\"a\tb\"");
        QTest::newRow("kod 1") << QStringList{QStringLiteral("a") + QChar(1)}
                               << QStringLiteral("\"a") + QChar(1) + QStringLiteral("\"");
        QTest::newRow("kod 31") << QStringList{QChar(31) + QStringLiteral("x")}
                                << QStringLiteral("\"") + QChar(31) + QStringLiteral("x\"");
        // Code 0 sits just below the 1 to 31 range that forces quotes, and it passes through
        // unquoted inside the text.
        QTest::newRow("kod 0 tırnak istemez") << QStringList{QStringLiteral("a") + QChar(0) + QStringLiteral("b")}
                                              << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("kod 127 tırnak istemez") << QStringList{QStringLiteral("a") + QChar(127)}
                                                << QStringLiteral("a") + QChar(127);
        QTest::newRow("bölünmez boşluk tırnak istemez") << QStringList{QStringLiteral("a") + QChar(0xA0) + "b"}
                                                         << QStringLiteral("a") + QChar(0xA0) + "b";
        QTest::newRow("Türkçe harfler") << QStringList{"ÇĞİÖŞÜ", "çğıöşü"} << QStringLiteral("ÇĞİÖŞÜ,çğıöşü");
        // Every line gives a field, even an empty one, so four lines give three commas and a
        // trailing empty line leaves a trailing comma.
        QTest::newRow("araya ve sona boş satır") << QStringList{"a", "", "b", ""} << QStringLiteral("a,,b,");
        QTest::newRow("hepsi bir arada")
            << QStringList{"Merhaba", "iki kelime", "a,b", "dedi \"evet\"", "", "sekme\tvar", "Çığ"}
            << QStringLiteral("Merhaba,\"iki kelime\",\"a,b\",\"dedi \"\"evet\"\"\",,\"sekme\tvar\",Çığ");
    }
    void virgulluMetin()
    {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, beklenen);
        QCOMPARE(VirgulluMetin(satirlar), beklenen);
    }

    // The rows fix how MemoSatirlari splits text on "\n". A final line break ends the last line
    // and opens no empty one, so "a\nb\n" gives two lines, while "a\n\n" gives "a" and one empty
    // line. Blank characters inside a line are kept untrimmed.
    void memoSatirlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("boş") << QString() << QStringList{};
        QTest::newRow("tek satır") << QStringLiteral("a") << QStringList{"a"};
        QTest::newRow("iki satır") << QStringLiteral("a\nb") << QStringList{"a", "b"};
        QTest::newRow("sondaki satır sonu satır açmaz") << QStringLiteral("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("sondaki iki satır sonu") << QStringLiteral("a\n\n") << QStringList{"a", ""};
        // A lone line break gives exactly one empty line, not zero and not two, and this follows
        // from the final-break rule above.
        QTest::newRow("yalnız satır sonu") << QStringLiteral("\n") << QStringList{""};
        QTest::newRow("baştaki boş satır") << QStringLiteral("\na") << QStringList{"", "a"};
        QTest::newRow("boşluklu satırlar kalır") << QStringLiteral("  \n \t") << QStringList{"  ", " \t"};
    }
    void memoSatirlari()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, satirlar);
        QCOMPARE(MemoSatirlari(metin), satirlar);
    }
};

// Only string functions are tested here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(IstekGonderimiTesti)
#include "test_istekgonderimi.moc"
