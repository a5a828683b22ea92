#pragma once
// Catalogue rows for gypsum and composite items in a test company database: frame profiles 90
// (gypsum) and 91 (composite) of frame group 7 (bar 600 cm, price 500, discount 10 %, 4 bars of the
// gypsum frame in stock), the part slots G01..G11 and C01..C07 (fp 1; G01 a box of 10), the boards
// GB01 (GB-9, fp 100) and CB01 (CB244, fp 500), and the designs' maker rows (10 per m2 of labour).
#include <QString>

namespace qv::test {

inline QString fixedItemsCatalogueSql()
{
    QString sql = QStringLiteral(
        "ALTER TABLE aluinfo ADD COLUMN IF NOT EXISTS pf7 decimal(7,2) null default 0, ADD COLUMN IF NOT EXISTS pc7 decimal(7,2) null default 0, "
        "ADD COLUMN IF NOT EXISTS disf7 decimal(4,1) null default 0, ADD COLUMN IF NOT EXISTS disc7 decimal(4,1) null default 0;\n"
        "ALTER TABLE alustockm ADD COLUMN IF NOT EXISTS sf7 decimal(4,0) null default 0, ADD COLUMN IF NOT EXISTS sc7 decimal(4,0) null default 0;\n"
        "INSERT INTO aluinfo (al_no, al_field, al_group, al_desc, al_uncl, al_unit) VALUES "
        "(90, '00090', 7, 'gypsum frame', 600, 'เส้น'), (91, '00091', 7, 'composite frame', 600, 'เส้น');\n"
        "UPDATE aluinfo SET pf7=500, disf7=10 WHERE al_no=90; UPDATE aluinfo SET pc7=500, disc7=10 WHERE al_no=91;\n"
        "INSERT INTO alustockm (al_no, al_field) VALUES (90, '00090'), (91, '00091');\n"
        "UPDATE alustockm SET sf7=4 WHERE al_no=90;\n"
        "INSERT INTO maker (mk_id, mk_cod, mk_3, mk_4, mk_5, mk_6, mk_7) VALUES "
        "(9001, 'etcgyp01', 10, 0, 0, 0, 0), (9002, 'etccmp01', 10, 0, 0, 0, 0);\n");
    auto part = [&](int no, const QString &field, const QString &partNo, double fp, int u, const char *unct) {
        sql += QStringLiteral("INSERT INTO partprice (pt_no, pt_field, pt_group, pt_desc, pt_partno, pt_unit, pt_unct, pt_uncl, "
                              "pt_unsb) VALUES (%1, '%2', 9, 'slot %3', '%3', 1, '%4', %5, '%6'); "
                              "UPDATE partprice SET fp=%7, fs=2 WHERE pt_no=%1;\n")
                   .arg(no)
                   .arg(field, partNo, QString::fromUtf8(unct))
                   .arg(u)
                   .arg(QString::fromUtf8(u == 1 ? unct : "ตัว"))
                   .arg(fp);
    };
    for (int i = 1; i <= 11; ++i)
        part(100 + i, QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')),
             1, i == 1 ? 10 : 1, i == 1 ? "กล่อง" : "ตัว");
    for (int i = 1; i <= 7; ++i)
        part(120 + i, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')),
             1, 1, "ตัว");
    part(131, QStringLiteral("GB01"), QStringLiteral("GB-9"), 100, 1, "แผ่น");
    part(133, QStringLiteral("CB01"), QStringLiteral("CB244"), 500, 1, "แผ่น");
    return sql;
}

}  // namespace qv::test
