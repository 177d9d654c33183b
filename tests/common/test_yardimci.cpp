/*
 * Tests helpers: number formatting by picture, rounding to two decimals, money formatting of a
 * table's plain float fields, URL percent-encoding, browser lookup, and folder queries. The
 * central check compares FormatFloat against a reference built from the exact decimal expansion of
 * each double, which snprintf prints. Tests that change the default locale or QStandardPaths test
 * mode switch it back at the end, because both settings apply to the whole process.
 * QTEST_GUILESS_MAIN runs the tests with a core application only.
 */
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"
#include "common/yardimci.h"

#include <QtTest>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace dorvanto;

class TestYardimci : public QObject {
    Q_OBJECT
private slots:
    // The expected texts round the stored double half away from zero: 1.005 is stored just below
    // its tie and gives "1,00", while 999.995 carries into a new group as "1.000,00".
    void moneyFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tr grouping") << "tr_TR" << 1234567.5 << "1.234.567,50";
        QTest::newRow("en grouping") << "en_US" << 1234567.5 << "1,234,567.50";
        QTest::newRow("tr zero keeps integer digit") << "tr_TR" << 0.0 << "0,00";
        QTest::newRow("tr negative") << "tr_TR" << -1234.005 << "-1.234,01";
        QTest::newRow("tr below half") << "tr_TR" << 1.005 << "1,00";
        QTest::newRow("tr carry") << "tr_TR" << 999.995 << "1.000,00";
    }
    void moneyFormat()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatFloat(QLatin1String(ParaBicimi), value, QLocale(locale)), text);
    }

    // Pictures of 0 to 4 decimals over exact ties (k / 2^j, which a short print would
    // round to even), values a hair either side of a tie, carries, large and tiny
    // amounts and random amounts: every text equals the exact decimal expansion of the
    // double rounded half away from zero, written with the picture's separators.
    void matchesExactExpansion()
    {
        // The reference: print |v| with 1100 decimals, which is exact for any double since 2^-1074
        // has 1074 decimal places. Keep the integer digits plus ondalik decimals and round up when
        // the next digit is 5 or more, carrying through 9s. Then group the integer part and add
        // the sign. Example: 0.125 with 2 decimals keeps "012", the next digit is 5, so it becomes
        // "013" and gives "0,13".
        auto beklenen = [](double v, int ondalik) {
            // the exact expansion, then the rounding by hand
            std::string s(1500, '\0');
            // 1500 bytes hold the 301 integer digits of 1e300, the point and 1100 decimals.
            s.resize(std::size_t(std::snprintf(s.data(), s.size(), "%.1100f", std::fabs(v))));
            const std::size_t nokta = s.find('.');
            std::string rakam = s.substr(0, nokta) + s.substr(nokta + 1, std::size_t(ondalik));
            // This is the first dropped digit, which always exists because 1100 decimals were
            // printed.
            if (s[nokta + 1 + std::size_t(ondalik)] >= '5') {
                int i = int(rakam.size()) - 1;
                for (; i >= 0 && rakam[std::size_t(i)] == '9'; --i)
                    rakam[std::size_t(i)] = '0';
                // All digits were 9, as in 999999.5 with no decimals, so the carry adds a new
                // leading 1.
                if (i < 0)
                    rakam.insert(rakam.begin(), '1');
                else
                    ++rakam[std::size_t(i)];
            }
            std::string tam = rakam.substr(0, rakam.size() - std::size_t(ondalik));
            // Strips leading zeros but keeps the last digit, so a zero integer part stays "0".
            tam.erase(0, std::min(tam.find_first_not_of('0'), tam.size() - 1));
            QString metin;
            for (std::size_t i = 0; i < tam.size(); ++i) {
                // A group separator goes before each position that leaves a multiple of three
                // digits to its right.
                if (i > 0 && (tam.size() - i) % 3 == 0)
                    metin += QLatin1Char('.');
                metin += QLatin1Char(tam[i]);
            }
            if (ondalik > 0)
                metin += QLatin1Char(',') + QString::fromStdString(rakam.substr(rakam.size() - std::size_t(ondalik)));
            // A minus sign is added only when the rounded digits are not all zero, so -0.0 gives
            // "0".
            const bool sifir = rakam.find_first_not_of('0') == std::string::npos;
            return (std::signbit(v) && !sifir ? QStringLiteral("-") : QString()) + metin;
        };
        const QLocale tr(QStringLiteral("tr_TR"));
        const char *desenler[] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000", "#,##0.0000"};
        std::vector<double> degerler{0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 0.375, -0.125, 1.0625, 2.675, 1.005,
                                     999.995, 999999.5, 1e15 + 0.5, 4503599627370495.5, 1e300, 5e-324, 0.0049999,
                                     -1234.005, 12345.678, 0.045, 0.0625, 1.03125};
        // (2k + 1) / 2^j is an exact half at the j-th binary place; the two nextafter values are
        // the doubles just above and just below it.
        for (int j = 1; j <= 6; ++j)
            for (int k = -40; k <= 40; k += 3) {
                const double tie = std::ldexp(double(2 * k + 1), -j);
                degerler.insert(degerler.end(), {tie, std::nextafter(tie, 1e300), std::nextafter(tie, -1e300)});
            }
        // A fixed seed gives the same 2000 values on every run; bits of the state choose the sign
        // and a divisor from 1 to 4.
        quint32 tohum = 7;
        for (int i = 0; i < 2000; ++i) {
            tohum = tohum * 1103515245u + 12345u;
            degerler.push_back(double(tohum % 100000000u) / 100.0 * ((tohum >> 30) ? 1.0 : -1.0) / ((tohum >> 28) % 4 + 1));
        }
        // The picture at index d has exactly d decimals, matching beklenen's second argument.
        for (int d = 0; d <= 4; ++d)
            for (double v : degerler)
                QCOMPARE(FormatFloat(QLatin1String(desenler[d]), v, tr), beklenen(v, d));
    }

    void roundingPicture()
    {
        // The picture has no '0' before the point, so 0.5 shows no integer digit, and the decimal
        // separator follows the locale.
        QCOMPARE(FormatFloat("#,###,##.00", 0.5, QLocale("tr_TR")), QString(",50"));
        QCOMPARE(FormatFloat("#,###,##.00", 0.5, QLocale("en_US")), QString(".50"));
    }

    void ikiHane_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        // The same expectations under three locales show that the rounding does not depend on the
        // locale; an exact half such as 0.125 goes away from zero to 0.13.
        for (const char *loc : {"tr_TR", "en_US", "de_CH"}) {
            QTest::addRow("%s 2.345", loc) << loc << 2.345 << 2.35;
            QTest::addRow("%s 1.005", loc) << loc << 1.005 << 1.0;
            QTest::addRow("%s 0.5", loc) << loc << 0.5 << 0.5;
            QTest::addRow("%s 1234567.891", loc) << loc << 1234567.891 << 1234567.89;
            QTest::addRow("%s -2.345", loc) << loc << -2.345 << -2.35;
            QTest::addRow("%s 0.125 exact half", loc) << loc << 0.125 << 0.13;
            QTest::addRow("%s 0", loc) << loc << 0.0 << 0.0;
        }
    }
    void ikiHane()
    {
        QFETCH(QString, locale);
        QFETCH(double, in);
        QFETCH(double, out);
        QCOMPARE(IkiHaneYuvarla(in, QLocale(locale)), out);
    }

    // Only the Float field gets the money picture; the Currency and Int fields keep an empty
    // display format. The default locale is set to tr_TR for the check and then set back to C so
    // that it does not carry into later tests.
    void paraFormatlaOnlyPlainFloats()
    {
        TableData d;
        d.addColumn({"FIYAT", FieldType::Float});
        d.addColumn({"TUTAR", FieldType::Currency});
        d.addColumn({"MIKTAR", FieldType::Int});
        const int r = d.appendRow();
        d.set(r, 0, 1234567.5);
        d.set(r, 1, 1234567.5);
        d.set(r, 2, 3);
        ResultTable t;
        t.loadFromPacket(std::move(d));
        QLocale::setDefault(QLocale("tr_TR"));
        ParaFormatla(t);
        QCOMPARE(t.fieldDef(0).displayFormat, QString("#,###,##0.00"));
        QVERIFY(t.fieldDef(1).displayFormat.isEmpty());
        QVERIFY(t.fieldDef(2).displayFormat.isEmpty());
        QCOMPARE(t.displayText(0, 0), QString("1.234.567,50"));
        // Only the display format is set; the stored value stays the same.
        QCOMPARE(t.asFloat(0, 0), 1234567.5); // the stored value is not changed
        QLocale::setDefault(QLocale::c());
    }
    // UTF-8 bytes of non-ASCII characters, blanks and the listed special characters are
    // percent-encoded, while :, /, ?, & and = stay. A + stays in the query but is escaped in the
    // path, the fragment is left as it stands, and a URL with no scheme is handled like the
    // others.
    void urlKodla_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("separators left alone") << "http://h.example:9090/a/b/pelyaro.html?carino=1&sube=2"
                                               << "http://h.example:9090/a/b/pelyaro.html?carino=1&sube=2";
        QTest::newRow("blank in query") << "http://h/p.html?firmasi=Oto Parça" << "http://h/p.html?firmasi=Oto%20Par%C3%A7a";
        QTest::newRow("s cedilla") << "http://h/p?x=\u015f" << "http://h/p?x=%C5%9F";
        QTest::newRow("plus kept in query") << "http://h/p?bakiye=+12" << "http://h/p?bakiye=+12";
        QTest::newRow("plus escaped in path") << "http://h/a+b.html" << "http://h/a%2Bb.html";
        QTest::newRow("blank in path") << "http://h/my docs/x.pdf" << "http://h/my%20docs/x.pdf";
        QTest::newRow("specials in path") << "http://h/*<>%\"{}|\\^[]`" << "http://h/%2A%3C%3E%25%22%7B%7D%7C%5C%5E%5B%5D%60";
        QTest::newRow("specials in query") << "http://h/?a=<b>&c=50%" << "http://h/?a=%3Cb%3E&c=50%25";
        QTest::newRow("fragment as it stands") << "http://h/p?a=1#k l" << "http://h/p?a=1#k l";
        QTest::newRow("no path") << "http://h.example:9090" << "http://h.example:9090";
        QTest::newRow("no scheme") << "pelyaro.html?firmasi=A B" << "pelyaro.html?firmasi=A%20B";
        QTest::newRow("turkish in path") << "http://h/\u0130ndir/\u00e7" << "http://h/%C4%B0ndir/%C3%A7";
    }
    void urlKodla()
    {
        QFETCH(QString, url);
        QFETCH(QString, beklenen);
        QCOMPARE(UrlKodla(url), beklenen);
    }

    // The first argument lists fixed places and the second lists PATH folders; a file counts only
    // when it is executable, and a fixed place wins over PATH.
    void chromeYolu()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString yer = dir.filePath("yer/chrome");
        const QString pathDir = dir.filePath("bin");
        QVERIFY(QDir().mkpath(dir.filePath("yer")));
        QVERIFY(QDir().mkpath(pathDir));
        // nothing installed anywhere
        QVERIFY(ChromeYolu({yer}, {pathDir}).isEmpty());
        QVERIFY(ChromeYolu({}, {}).isEmpty());
        // a browser on PATH
        QFile p(pathDir + "/chromium");
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.close();
        QVERIFY(ChromeYolu({yer}, {pathDir}).isEmpty()); // not executable: not a program
        p.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        QCOMPARE(ChromeYolu({yer}, {pathDir}), pathDir + "/chromium");
        // a fixed place comes first
        QFile f(yer);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        QCOMPARE(ChromeYolu({yer}, {pathDir}), yer);
    }

    // IeSurumu is expected to return 0 here.
    void ieSurumuIsZero() { QCOMPARE(IeSurumu(), 0); }

    void folders()
    {
        // Test mode points QStandardPaths at test folders, so these queries do not touch the
        // user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(!BelgelerKlasoru().isEmpty());
        QVERIFY(!YerelVeriKlasoru().isEmpty());
        QVERIFY(YerelVeriKlasoru() != BelgelerKlasoru());
        QStandardPaths::setTestModeEnabled(false);
    }
};

QTEST_GUILESS_MAIN(TestYardimci)
#include "test_yardimci.moc"
