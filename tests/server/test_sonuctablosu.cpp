/*
 * Checks ResultTable's loading rules, cursor, locate and the ResultTableModel on top of it,
 * feeding each test tables decoded from compact JSON text by TabloJsonOku. loadFromReader must
 * keep an existing column set and throw without touching the table when the names differ, while
 * loadFromPacket replaces the columns outright. Numbers that cannot become an integer or a date
 * must raise a TableError or read as empty text. The model must reset once per load, or only once
 * at enableControls when controls were disabled, and a single cell edit must emit dataChanged.
 */
#include "server/sonuctablosu.h"
#include "server/tablojson.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace dorvanto;

namespace {
// Turns every single quote (char 39) into a double quote (char 34), so the JSON fixtures can be
// written without escaping.
QByteArray J(const char *s) { return QByteArray(s).replace(char(39), char(34)); }

TableData tablo(const char *metin) { return TabloJsonOku(J(metin).toStdString()); }

// CARIADI holds 'Öz Oto' in rows 0 and 2, which lets locate show that it stops at the first match.
const char *kCariler = "{'columns':[{'name':'CARINO','type':'int'},{'name':'CARIADI','type':'string'},"
                       "{'name':'BAKIYE','type':'float'}],"
                       "'rows':[[10,'Öz Oto',1.5],[20,'Kaya Motor',-3],[30,'Öz Oto',0]]}";
} // namespace

class TestSonucTablosu : public QObject {
    Q_OBJECT
private slots:
    // Numbers from the server that have no integer or date value: a clear error or an
    // empty text, never an undefined conversion.
    void sayiSinirlari_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<bool>("tamsayi");
        QTest::addColumn<bool>("tarih");
        QTest::newRow("20") << 20.0 << true << true;
        QTest::newRow("-1.5") << -1.5 << true << true;
        // 1e18 fits in a signed 64-bit integer but is far beyond any date, so the two expectations
        // split here.
        QTest::newRow("1e18") << 1e18 << true << false;
        QTest::newRow("1e300") << 1e300 << false << false;
        QTest::newRow("-1e300") << -1e300 << false << false;
        // Just above the largest signed 64-bit value (about 9.22e18), so the integer read must
        // fail.
        QTest::newRow("9.3e18") << 9.3e18 << false << false;
        // These two rows are the day counts just inside and just past the last date, so the
        // integer read passes and only the date check changes.
        QTest::newRow("year 9999") << 2958465.5 << true << true;
        QTest::newRow("year 10000") << 2958467.0 << true << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << false;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << false;
    }
    void sayiSinirlari()
    {
        QFETCH(double, deger);
        QFETCH(bool, tamsayi);
        QFETCH(bool, tarih);
        TableData d;
        d.addColumn({"KDV", FieldType::Float});
        d.addColumn({"TARIH", FieldType::Date});
        d.set(d.appendRow(), 0, deger);
        d.set(0, 1, deger);
        if (tamsayi) {
            // Compared against qRound64, so asInt64 is expected to round the float, not truncate
            // it.
            QCOMPARE(d.asInt64(0, 0), qRound64(deger));
        } else {
            try {
                d.asInt64(0, 0);
                QFAIL("no error");
            } catch (const TableError &e) {
                // The message must name the field (KDV), so the column name has to reach the error
                // text.
                QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("KDV alanındaki")), e.what());
            }
        }
        QCOMPARE(dateTimeFromDays(deger).isValid(), tarih);
        // The date column reads as empty text exactly when dateTimeFromDays finds no valid date
        // for the same number.
        QCOMPARE(d.asString(0, 1).isEmpty(), !tarih);
    }

    void readerIntoEmptyTableTakesItsColumns()
    {
        ResultTable t;
        t.loadFromReader(tablo(kCariler));
        QVERIFY(t.active());
        QCOMPARE(t.fieldCount(), 3);
        QCOMPARE(t.recordCount(), 3);
        QCOMPARE(t.fieldByName("CARIADI").asString(), QString("Öz Oto"));
    }

    void readerKeepsMatchingColumns()
    {
        ResultTable t;
        // A predefined CARINO that matches the reader's first column does not block the load, and
        // the count still ends at 3.
        t.addFieldDef({"CARINO", FieldType::Int});
        t.loadFromReader(tablo(kCariler));
        QCOMPARE(t.fieldCount(), 3);
        QCOMPARE(t.asInteger(2, 0), 30);
        // a second reader with the same columns replaces the rows
        t.loadFromReader(tablo("{'columns':[{'name':'CARINO','type':'int'},{'name':'CARIADI','type':'string'},"
                               "{'name':'BAKIYE','type':'float'}],'rows':[[99,'Yeni',1]]}"));
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.asInteger(0, 0), 99);
    }

    void readerWithOtherColumnNamesFails()
    {
        ResultTable t;
        t.loadFromReader(tablo(kCariler));
        // Names that differ make the reader path throw, and the next two checks show the old rows
        // and definitions survive.
        QVERIFY_THROWS_EXCEPTION(TableError,
                                 t.loadFromReader(tablo("{'columns':[{'name':'STOKNO','type':'int'}],'rows':[[1]]}")));
        // nothing changed
        QCOMPARE(t.recordCount(), 3);
        QCOMPARE(t.fieldDef(0).name, QString("CARINO"));
    }

    void packetReplacesColumns()
    {
        ResultTable t;
        t.loadFromReader(tablo(kCariler));
        // Unlike the reader path, a packet may bring a different column set.
        t.loadFromPacket(tablo("{'columns':[{'name':'STOKNO','type':'int'}],'rows':[[1],[2]]}"));
        QCOMPARE(t.fieldCount(), 1);
        QCOMPARE(t.fieldDef(0).name, QString("STOKNO"));
        QCOMPARE(t.recordCount(), 2);
    }

    void cursorWalk()
    {
        ResultTable t;
        // An empty table starts before the first row (-1) and reports eof.
        QCOMPARE(t.recNo(), -1);
        QVERIFY(t.eof());
        t.loadFromPacket(tablo(kCariler));
        t.first();
        QList<int> gorulen;
        while (!t.eof()) {
            gorulen << t.fieldByName("CARINO").asInteger();
            t.next();
        }
        QCOMPARE(gorulen, (QList<int>{10, 20, 30}));
        t.emptyTable();
        QCOMPARE(t.recordCount(), 0);
        t.first();
        QVERIFY(t.eof());
        // With no rows, a field reads as null instead of throwing.
        QVERIFY(t.fieldByName("CARINO").isNull());
    }

    void locate_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<bool>("bulundu");
        QTest::addColumn<int>("satir");
        QTest::newRow("int") << "CARINO" << QVariant(20) << true << 1;
        QTest::newRow("int as text") << "CARINO" << QVariant("30") << true << 2;
        QTest::newRow("float") << "BAKIYE" << QVariant(-3.0) << true << 1;
        QTest::newRow("text first match") << "CARIADI" << QVariant("Öz Oto") << true << 0;
        // Text matching is case-sensitive, so the lower-case spelling finds nothing.
        QTest::newRow("text exact") << "CARIADI" << QVariant("öz oto") << false << 2;
        QTest::newRow("missing value") << "CARINO" << QVariant(40) << false << 2;
    }
    void locate()
    {
        QFETCH(QString, alan);
        QFETCH(QVariant, deger);
        QFETCH(bool, bulundu);
        QFETCH(int, satir);
        ResultTable t;
        t.loadFromPacket(tablo(kCariler));
        // Each case starts at row 2, so the not-found rows expect 2: a failed locate leaves the
        // cursor where it was.
        t.setRecNo(2);
        QCOMPARE(t.locate(alan, deger), bulundu);
        QCOMPARE(t.recNo(), satir);
    }

    void controlsDisabledDuringLoad()
    {
        ResultTable t;
        ResultTableModel model(&t);
        QSignalSpy sifirlama(&model, &QAbstractItemModel::modelReset);
        // Disabled before loading, so the load and the format change must not reset the model one
        // by one.
        t.disableControls();
        QCOMPARE(model.rowCount(), 0);
        t.loadFromPacket(tablo(kCariler));
        t.setDisplayFormat(2, "#,###,##0.00");
        QCOMPARE(sifirlama.count(), 0);      // no news per step while disabled
        t.enableControls();
        QCOMPARE(sifirlama.count(), 1);      // one refresh at the end
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.data(model.index(1, 1)).toString(), QString("Kaya Motor"));
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("CARINO"));
    }

    void modelFollowsLoads()
    {
        ResultTable t;
        ResultTableModel model(&t);
        QSignalSpy sifirlama(&model, &QAbstractItemModel::modelReset);
        t.loadFromPacket(tablo(kCariler));
        QCOMPARE(sifirlama.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        QSignalSpy degisim(&model, &QAbstractItemModel::dataChanged);
        // A single cell edit emits dataChanged, not another modelReset.
        t.setValue(0, 0, 11);
        QCOMPARE(degisim.count(), 1);
        QCOMPARE(model.data(model.index(0, 0), ResultTableModel::RawValueRole).toInt(), 11);
    }
};

// No widgets are created, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestSonucTablosu)
#include "test_sonuctablosu.moc"
