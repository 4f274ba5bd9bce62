/*
 * Finds the tax-estimate row of a code and refreshes it from the IBPT service when it is missing
 * or no longer valid. ConsultarAPI drives the work: it reads the stored row, asks the service if
 * needed, has AtualizarRetornoAPI store the answer and reads the row again. Retorno and
 * RetornoServico carry the answer between those steps, so AtualizarRetornoAPI depends on the query
 * made just before it. The result reaches the caller through ZQIBPTAX.
 */
#include "fiscaltables/dao_ibptax.h"

#include "components/ruve_ibptax.h"
#include "data/utils.h"
#include "host/familia_consultas.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcIbptax, "talvex.fiscal.ibpt")

namespace {

// Accepts one to nine digits once trimmed: "84713012" passes, while "8471.30", a blank text and a
// ten-digit code do not.
bool ibptaxCodigoNumerico(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c.size() > 9)
        return false;
    for (QChar ch : c)
        if (!ch.isDigit())
            return false;
    return true;
}

} // namespace

// Only addresses are kept, so the query, company row and connection must outlive the returned
// struct and any TModeloDAOIBPTAX built from it.
ConsultasIBPTAX ConsultasIBPTAX::Sobre(TDBQuery& ibptax, const TDataSet& empresa,
                                       const TDBConnection& trabalho, TCustomIniFile& ini) {
    ConsultasIBPTAX c;
    c.ZQIBPTAX = &ibptax;
    c.ZQEmpresa = &empresa;
    c.ZConnectionDB = &trabalho;
    c.Servico = talvex::host::ServicoIBPTDaExecucao(ini, empresa);
    return c;
}

TModeloDAOIBPTAX::TModeloDAOIBPTAX(ConsultasIBPTAX consultas) : m_c(std::move(consultas)) {}
// Defined here because the header only forward-declares TUtils, and destroying the unique_ptr
// needs the complete type.
TModeloDAOIBPTAX::~TModeloDAOIBPTAX() = default;

// An empty result means the service is not to be used; ConsultarAPI then stops after the stored
// row. It covers a closed or empty company query, a missing column and a value that
// UnprotectSetting rejects with ERUVeException. The column binding names where the value is stored
// and must stay in step with the field read above.
QString TModeloDAOIBPTAX::Token() const {
    const TDataSet& empresa = *m_c.ZQEmpresa;
    if (!empresa.Active() || empresa.IsEmpty())
        return QString();
    TField* f = empresa.FindField(QStringLiteral("TOKEN_IBPT"));
    if (!f)
        return QString();
    try {
        return UnprotectSetting(
                   f->AsString().trimmed(),
                   TProtectBinding::Column(QStringLiteral("CADEMP"), QStringLiteral("TOKEN_IBPT")))
            .trimmed();
    } catch (const ERUVeException&) {
        qCWarning(lcIbptax) << "the stored IBPT token could not be read; the service is not used";
        return QString();
    }
}

QString TModeloDAOIBPTAX::Empresa(const char* coluna) const {
    const TDataSet& empresa = *m_c.ZQEmpresa;
    if (!empresa.Active() || empresa.IsEmpty())
        return QString();
    TField* f = empresa.FindField(QString::fromLatin1(coluna));
    return f ? f->AsString().trimmed() : QString();
}

void TModeloDAOIBPTAX::Consultar(const QString& aNCM) {
    TDBQuery& q = *m_c.ZQIBPTAX;
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select * from "IBPTAX" where "CODIGO" = :ncm)"));
    // The column is numeric: any other text finds nothing, and must not abort the caller's transaction.
    q.ParamByName(QStringLiteral("ncm"))
        .SetValue(ibptaxCodigoNumerico(aNCM) ? QVariant(aNCM.trimmed().toLongLong()) : QVariant(-1));
    q.Open();
}

void TModeloDAOIBPTAX::ConsultarAPI(const QString& aNCM, const QString& aIDProduto, const QString& aDescricao,
                                    const QString& aUnidade, const QString& aGTIN, double aValor) {
    // The helper exists only while this call runs, so each return below releases it first.
    utils = std::make_unique<TUtils>();
    TRUVeIBPTax& api = m_c.Servico();
    api.CNPJEmpresa = utils->RemoveChar(Empresa("CPF"), QString());
    api.Token = Token();

    Consultar(aNCM);
    // The count is kept because it later decides between update and insert, after the service has
    // been asked.
    const int nRec = m_c.ZQIBPTAX->RecordCount();
    if (nRec > 0) {
        const QDate fim = m_c.ZQIBPTAX->FieldByName(QStringLiteral("VIGENCIA_FIM")).AsDateTime().date();
        // The last day is included: a row ending today is still used without asking the service. A
        // row with no valid end date counts as expired.
        if (fim.isValid() && QDate::currentDate() <= fim) {
            utils.reset();
            return;
        }
    }
    // ZQIBPTAX is left open with the expired row, or with none.
    if (api.Token.isEmpty()) {
        utils.reset();
        return;
    }
    const QString uf = Empresa("UF");
    try {
        // The trimmed length picks the kind of query: "84713012" has eight characters and goes out
        // as a product, "1401" as a service. An answer with an empty Codigo is not stored.
        if (aNCM.trimmed().size() > 7) {
            Retorno = api.ConsultarProduto(aNCM, uf, aGTIN, aValor, aUnidade, aDescricao, aIDProduto, 0);
            if (!Retorno.Codigo.isEmpty())
                AtualizarRetornoAPI(aNCM, aDescricao, aUnidade, nRec);
        } else {
            RetornoServico = api.ConsultarServico(aNCM, uf);
            if (!RetornoServico.Codigo.isEmpty())
                AtualizarRetornoAPI(aNCM, aDescricao, aUnidade, nRec);
        }
    } catch (const std::exception& e) {
        const QString texto = dynamic_cast<const ERUVeException*>(&e)
                                  ? static_cast<const ERUVeException&>(e).Message()
                                  : QString::fromLocal8Bit(e.what());
        qCWarning(lcIbptax).noquote() << "tax estimate of" << aNCM.trimmed() << "not refreshed:" << texto;
    }
    try {
        // The refresh was stored through another connection, so the open query must run again to
        // show it. This happens after a failure too, which leaves the caller with the old row.
        Consultar(aNCM);
    } catch (const std::exception& e) {
        qCWarning(lcIbptax).noquote() << "tax estimate of" << aNCM.trimmed() << "not read:" << e.what();
    }
    utils.reset();
}

void TModeloDAOIBPTAX::AtualizarRetornoAPI(const QString& aNCM, const QString& aDescricao,
                                           const QString& aUnidade, int nRec) {
    // Must remain the same test as in ConsultarAPI, since it selects which of the two answers is
    // read. The service answer has no EX, so 0 is stored for it.
    const bool produto = aNCM.trimmed().size() > 7;
    const TRUVeIBPTaxRetornoServico& r =
        produto ? static_cast<const TRUVeIBPTaxRetornoServico&>(Retorno) : RetornoServico;
    bool ok = false;
    const qlonglong codigo = r.Codigo.trimmed().toLongLong(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("Código inválido na resposta do IBPT: \"%1\".").arg(r.Codigo));

    QVariantMap p;
    p.insert(QStringLiteral("CODIGO"), codigo);
    p.insert(QStringLiteral("EX"), produto ? Retorno.EX : 0);
    p.insert(QStringLiteral("DESCRICAO"), r.Descricao);
    p.insert(QStringLiteral("ALIQ_NAC"), r.Nacional);
    p.insert(QStringLiteral("ALIQ_IMP"), r.Importado);
    p.insert(QStringLiteral("NUMERO_VERSAO"), r.Versao);
    p.insert(QStringLiteral("ALIQ_ESTADUAL"), r.Estadual);
    p.insert(QStringLiteral("ALIQ_MUNICIPAL"), r.Municipal);
    // An invalid date becomes a null that still carries the date type, rather than an untyped
    // value.
    p.insert(QStringLiteral("VIGENCIA_INICIO"),
             r.VigenciaInicio.isValid() ? QVariant(r.VigenciaInicio) : QVariant(QMetaType(QMetaType::QDate)));
    p.insert(QStringLiteral("VIGENCIA_FIM"),
             r.VigenciaFim.isValid() ? QVariant(r.VigenciaFim) : QVariant(QMetaType(QMetaType::QDate)));
    p.insert(QStringLiteral("CHAVE"), r.Chave);
    p.insert(QStringLiteral("FONTE"), r.Fonte);
    // Both statements use exactly the twelve names in the map, so a new column has to be added to
    // the map and to both texts. With nRec 1 the row is updated, with 0 it is inserted.
    const QString sql =
        nRec > 0 ? QStringLiteral(
                       R"(update "IBPTAX" set "EX" = :EX, "DESCRICAO" = :DESCRICAO, "ALIQ_NAC" = :ALIQ_NAC, )"
                       R"("ALIQ_IMP" = :ALIQ_IMP, "NUMERO_VERSAO" = :NUMERO_VERSAO, "ALIQ_ESTADUAL" = )"
                       R"(:ALIQ_ESTADUAL, "ALIQ_MUNICIPAL" = :ALIQ_MUNICIPAL, "VIGENCIA_INICIO" = )"
                       R"(:VIGENCIA_INICIO, "VIGENCIA_FIM" = :VIGENCIA_FIM, "CHAVE" = :CHAVE, "FONTE" = )"
                       R"(:FONTE where "CODIGO" = :CODIGO)")
                 : QStringLiteral(
                       R"(insert into "IBPTAX" ("CODIGO", "EX", "DESCRICAO", "ALIQ_NAC", "ALIQ_IMP", )"
                       R"("NUMERO_VERSAO", "ALIQ_ESTADUAL", "ALIQ_MUNICIPAL", "VIGENCIA_INICIO", )"
                       R"("VIGENCIA_FIM", "CHAVE", "FONTE") values (:CODIGO, :EX, :DESCRICAO, :ALIQ_NAC, )"
                       R"(:ALIQ_IMP, :NUMERO_VERSAO, :ALIQ_ESTADUAL, :ALIQ_MUNICIPAL, :VIGENCIA_INICIO, )"
                       R"(:VIGENCIA_FIM, :CHAVE, :FONTE))");

    // The refresh outlives the document that asked for it, without committing that document's pending work.
    const TDBConnection& trabalho = *m_c.ZConnectionDB;
    // The random suffix gives each connection its own name, so simultaneous refreshes do not
    // collide.
    TDBConnection propria(QStringLiteral("ibptax_") + QUuid::createUuid().toString(QUuid::Id128));
    propria.HostName = trabalho.HostName;
    propria.Port = trabalho.Port;
    propria.Database = trabalho.Database;
    propria.User = trabalho.User;
    propria.Password = trabalho.Password;
    propria.Properties = trabalho.Properties;
    propria.LibraryLocation = trabalho.LibraryLocation;
    propria.Connect();
    try {
        // SET LOCAL lasts only until the transaction ends, so the transaction must be open before
        // the lock limit is set.
        propria.StartTransaction();
        // A row locked by pending work of this very workstation must not hang the sale being filled.
        propria.ExecSQL(QStringLiteral("SET LOCAL lock_timeout = '2s'"));
        propria.ExecSQL(sql, p);
        propria.Commit();
    } catch (...) {
        // The failure may have come before the transaction began or after it ended, hence the
        // test. The rethrow lets ConsultarAPI log the reason.
        if (propria.InTransaction())
            propria.Rollback();
        throw;
    }
    Q_UNUSED(aDescricao);
    Q_UNUSED(aUnidade);
}
