#include "sales/dao_pequenos.h"

#include "data/tdm.h"
#include "platform/db/query.h"
#include "sales/sales_exceptions.h"

#include <QDateTime>

using talvex::sales::EValorNaoPermitido;

namespace {

// A date and time of the operator or the program; the end of a period ends with its day's last second.
QDateTime pequenosData(const QString& texto, bool fimDoDia) {
    const QString t = texto.trimmed();
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return QDateTime(d, fimDoDia ? QTime(23, 59, 59) : QTime(0, 0));
    }
    throw EValorNaoPermitido(QStringLiteral("'%1' não é uma data válida").arg(texto));
}

} // namespace

TModeloDAODespCaixa::TModeloDAODespCaixa() : m_dm(*dm) {}
TModeloDAODespCaixa::TModeloDAODespCaixa(Tdm& dados) : m_dm(dados) {}

void TModeloDAODespCaixa::Consultar(const QString& aIDMovCaixa, const QString& aNCaixa,
                                    const QString& aDataInicial, const QString& aDataFinal) {
    QString sql = QStringLiteral(
        R"(select "DC", "TIPOPAGTO", sum(case when "TIPOPAGTO" = 'DINHEIRO' then "VALOR" end) as "vTotalDinheiro", )"
        R"(sum(case when "TIPOPAGTO" = 'CHEQUE' then "VALOR" end) as "vTotalCheque" from "DESPCAIXA" where )"
        R"("N_CAIXA" = CAST(NULLIF(trim(:caixa), '') AS integer) and "CODMOV" = )"
        R"(CAST(NULLIF(trim(:movimento), '') AS integer))");
    TDBQuery& q = *m_dm.ZQDespCaixa;
    q.Close();
    const bool inicio = !aDataInicial.trimmed().isEmpty();
    const bool fim = !aDataFinal.trimmed().isEmpty();
    if (inicio)
        sql += QStringLiteral(R"( and "DATA" >= :inicio)");
    if (fim)
        sql += QStringLiteral(R"( and "DATA" <= :fim)");
    q.SQL.SetText(sql + QStringLiteral(R"( group by "DC", "TIPOPAGTO" order by "DC")"));
    q.ParamByName(QStringLiteral("caixa")).SetAsString(aNCaixa);
    q.ParamByName(QStringLiteral("movimento")).SetAsString(aIDMovCaixa);
    if (inicio)
        q.ParamByName(QStringLiteral("inicio")).SetAsDateTime(pequenosData(aDataInicial, false));
    if (fim)
        q.ParamByName(QStringLiteral("fim")).SetAsDateTime(pequenosData(aDataFinal, true));
    q.Open();
}

TModeloDAOImovel::TModeloDAOImovel() : m_dm(*dm) {}
TModeloDAOImovel::TModeloDAOImovel(Tdm& dados) : m_dm(dados) {}

void TModeloDAOImovel::Consultar(const QString& aID) {
    TDBQuery& q = *m_dm.ZQImovel;
    q.Close();
    q.SQL.SetText(
        QStringLiteral(R"(select * from "CADIMOVEL" i left join "CADCIDADE" c on c."CODCIDADE" = )"
                       R"(i."CODCIDADE" where i."CODIMOVEL" = CAST(NULLIF(trim(:imovel), '') AS integer))"));
    q.ParamByName(QStringLiteral("imovel")).SetAsString(aID);
    q.Open();
}

TModeloDAOBonificacao::TModeloDAOBonificacao() : m_dm(*dm) {}
TModeloDAOBonificacao::TModeloDAOBonificacao(Tdm& dados) : m_dm(dados) {}

double TModeloDAOBonificacao::Consultar(const QString& aIndice) {
    QString t = aIndice.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double indice = t.toDouble(&ok);
    if (!ok)
        throw EValorNaoPermitido(QStringLiteral("Índice inválido: '%1'").arg(aIndice));
    TDBQuery& q = *m_dm.ZQBonificacao;
    q.Close();
    q.SQL.SetText(
        QStringLiteral(R"(select "P_DESCONTO" from "BONIFICACAO" where :indice between "INDICE_MIN" and )"
                       R"("INDICE_MAX" order by "INDICE_MIN", "CODBONIFICACAO" limit 1)"));
    q.ParamByName(QStringLiteral("indice")).SetAsFloat(indice);
    q.Open();
    return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
}
