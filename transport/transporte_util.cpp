/*
 * Builds the queries that open, browse, save and delete transport documents, and turns NF-e and
 * CT-e XML files into objects ready to import. Table and column names are placed in the SQL text
 * because identifiers cannot be bound, while key values travel as parameters, so callers must pass
 * names from fixed lists. The import readers report trouble as notices in the caller's result
 * instead of raising. Of these functions, only ExcluirNaTransacao ends a transaction; the others
 * leave the commit to their caller.
 */
#include "transport/transporte_util.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_normal.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_reader.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "transport/cadastro_transporte.h"
#include "transport/dados_dfe.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace talvex::transport {

int LinhasDetalhe::Count() const {
    // A closed dataset counts as zero rows, so a loop over the details simply does nothing.
    return ds.Active() ? ds.RecordCount() : 0;
}

QVariant LinhasDetalhe::operator()(int linha, const char* coluna) const {
    return ds.ValueAt(linha, QString::fromLatin1(coluna));
}

QString TextoDe(const TDataSet& ds, const char* coluna) {
    // FindField gives null for an unknown column, which is tested before the value is touched.
    const TField* f = ds.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void NovaConsulta(TDBConnection& c, std::unique_ptr<TDBQuery>& q, std::unique_ptr<TDataSource>& ds,
                  TDataSource*& publico, bool somenteLeitura) {
    q = std::make_unique<TDBQuery>(&c);
    q->ReadOnly = somenteLeitura;
    ds = std::make_unique<TDataSource>(q.get());
    // publico is a plain pointer to the source that ds owns, so it is valid only while ds keeps
    // that object.
    publico = ds.get();
}

void AbrirSql(TDBQuery& q, const QString& sql) {
    q.Close();
    q.SQL.SetText(sql);
    q.Open();
}

QString NomeArquivo(const QString& caminho) {
    return QFileInfo(caminho).fileName();
}

QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    // The readers below call this inside their try blocks, so a file that cannot be opened becomes
    // a notice there.
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(QStringLiteral("o arquivo não pôde ser aberto (%1)").arg(f.errorString()));
    return f.readAll();
}

bool EmEdicao(const TDataSet& d) {
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

int CodigoCabecalho(const TDBQuery& h, const QString& coluna) {
    // Active is tested first, so IsEmpty is not asked of a closed query.
    if (!h.Active() || h.IsEmpty())
        return 0;
    const TField& c = h.FieldByName(coluna);
    return c.IsNull() ? 0 : int(c.AsInteger());
}

void AbrirCabecalho(TDBQuery& h, const QString& tabela, const QString& coluna, int cod) {
    // The query is closed before its text changes, and the parameter is set after the text that
    // declares it.
    h.Close();
    h.SQL.SetText(QStringLiteral(R"(select * from "%1" where "%2" = :p1)").arg(tabela, coluna));
    h.ParamByName(QStringLiteral("p1")).SetAsInteger(cod);
    h.Open();
}

void AbrirDetalhe(TDBQuery& q, const char* tabela, const char* vinculo, const char* ordem, int cod) {
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select * from "%1" where "%2" = :cod order by "%3")")
                      .arg(QLatin1String(tabela), QLatin1String(vinculo), QLatin1String(ordem)));
    q.ParamByName(QStringLiteral("cod")).SetAsInteger(cod);
    q.Open();
}

void ConfigurarDetalhe(TDBQuery& q, const char* tabela, const char* chave, const char* vinculo,
                       std::function<int()> codigo) {
    // The table name carries its own quotes here, whereas the key column is given bare.
    q.UpdateTable = QLatin1Char('"') + QString::fromLatin1(tabela) + QLatin1Char('"');
    q.KeyFields = QString::fromLatin1(chave);
    const QString coluna = QString::fromLatin1(vinculo);
    // The handler outlives this call, so it holds its own copies of the column name and of codigo.
    // The key is asked for at each new row, not now, and so follows the header's current document.
    q.OnNewRecord = [coluna, codigo = std::move(codigo)](TDataSet& d) {
        d.FieldByName(coluna).SetAsInteger(codigo());
    };
}

void LookupCidade(TDBQuery& h, TDBQuery& cidades, const char* nome, const char* chave, const char* coluna,
                  int tamanho) {
    // The value of chave in the header is matched against CODCIDADE in cidades.
    h.AddLookupField(QString::fromLatin1(nome), TFieldType::ftString, QString::fromLatin1(chave), &cidades,
                     QStringLiteral("CODCIDADE"), QString::fromLatin1(coluna), tamanho);
}

// With keys 3, 5 and 9 and atual 5, step -1 gives 3, step 1 gives 9, step -2 gives 3 and step 2
// gives 9. Gaps left by deleted rows do not matter, since keys are compared rather than counted.
// An aggregate over no rows still returns one null row, so stepping past either end gives null.
QVariant CodigoVizinho(TDBConnection& c, const QString& tabela, const QString& coluna, int passo, int atual) {
    // Names from the caller's fixed lists; the current key is bound.
    const QString de = QStringLiteral(R"(from "%1")").arg(tabela);
    const QString col = QLatin1Char('"') + coluna + QLatin1Char('"');
    switch (passo) {
    case -2:
        return c.ExecSQLScalar(QStringLiteral("select min(%1) %2").arg(col, de));
    case -1:
        return c.ExecSQLScalar(QStringLiteral("select max(%1) %2 where %1 < :atual").arg(col, de),
                               {{QStringLiteral("atual"), atual}});
    case 1:
        return c.ExecSQLScalar(QStringLiteral("select min(%1) %2 where %1 > :atual").arg(col, de),
                               {{QStringLiteral("atual"), atual}});
    default:
        return c.ExecSQLScalar(QStringLiteral("select max(%1) %2").arg(col, de));
    }
}

void PostarEmEdicao(std::initializer_list<TDBQuery*> datasets) {
    // Datasets are posted in list order, and an exception from one stops the loop with the earlier
    // ones already posted. Those merely browsing are skipped.
    for (TDBQuery* d : datasets)
        if (EmEdicao(*d))
            d->Post();
}

void CancelarEmEdicao(std::initializer_list<TDBQuery*> datasets) {
    for (TDBQuery* d : datasets)
        if (EmEdicao(*d))
            d->Cancel();
}

void ApagarLinhas(TDBConnection& c, std::initializer_list<const char*> tabelas, const QString& coluna,
                  int cod) {
    // When tables reference one another, the caller must list the dependent ones first. The
    // deletes take effect together only if the caller runs them in one transaction.
    for (const char* t : tabelas)
        c.ExecSQL(QStringLiteral(R"(delete from "%1" where "%2" = :id)").arg(QLatin1String(t), coluna),
                  {{QStringLiteral("id"), cod}});
}

QString StatusSobTrava(TDBConnection& c, const QString& tabela, const QString& status, const QString& chave,
                       int cod) {
    // The row lock lasts until the transaction ends, so the delete that relies on this status must
    // run before any commit or rollback. Coalesce turns a null status into empty text, the same
    // result as a missing row.
    return c
        .ExecSQLScalar(QStringLiteral(R"(select coalesce("%1", '') from "%2" where "%3" = :id for update)")
                           .arg(status, tabela, chave),
                       {{QStringLiteral("id"), cod}})
        .toString();
}

// On false, nota may already be partly filled and should be discarded.
bool LerNFeParaImportar(const QString& arquivo, const TDataSet& empresa, TNFe& nota, ResultadoImportacao& r) {
    try {
        TNFeXmlReader leitor(&nota);
        leitor.Arquivo = LerArquivo(arquivo);
        leitor.LerXml();
    } catch (const std::exception& e) {
        r.Avisos << QStringLiteral("%1: não foi possível ler a NFe (%2).")
                        .arg(NomeArquivo(arquivo), QString::fromUtf8(e.what()));
        return false;
    }
    const QString cnpj = SomenteNumeros(empresa.FieldByName(QStringLiteral("CPF")).AsString());
    // The empty check keeps a company without a number from matching a note whose issuer number is
    // also empty.
    if (!cnpj.isEmpty() && SomenteNumeros(nota.Emit.CNPJCPF) == cnpj) {
        r.Avisos << NomeArquivo(arquivo) +
                        QStringLiteral(": Não é permitido a importação do XML\rquando CNPJ do Emitente igual "
                                       "ao CNPJ da Empresa!");
        return false;
    }
    // Status 100 is the tax authority's code for authorised use; another status adds a notice but
    // does not stop the import.
    if (nota.procNFe().cStat != 100)
        r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": NFe deve estar Autorizada!");
    return true;
}

bool LerCTeParaImportar(const QString& arquivo, RUVeCTe::TCTe& cte, ResultadoImportacao& r) {
    try {
        RUVeCTe::TCTeXmlReader leitor(&cte);
        leitor.Arquivo = LerArquivo(arquivo);
        leitor.LerXml();
    } catch (const std::exception& e) {
        r.Avisos << QStringLiteral("%1: não foi possível ler o CTe (%2).")
                        .arg(NomeArquivo(arquivo), QString::fromUtf8(e.what()));
        return false;
    }
    if (cte.procCTe->cStat != 100)
        r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": CTe deve estar Autorizada!");
    return true;
}

// Measures are compared trimmed and in upper case, and others are ignored. Entries of PESO 1200.5,
// peso 300 and VOLUMES 10.9 return 1500.5 and add 10 to volumes. The total is added to what
// volumes already holds, so the caller must set its starting value.
double PesoDoCTe(const RUVeCTe::TCTe& cte, qint64* volumes) {
    double peso = 0;
    const RUVeCTe::TInfQCollection& q = *cte.infCTeNorm->infCarga->infQ;
    for (int i = 0; i < q.Count(); ++i) {
        const QString medida = q[i]->tpMed.trimmed().toUpper();
        if (medida == QLatin1String("PESO"))
            peso += q[i]->qCarga.toDouble();
        else if (volumes && medida == QLatin1String("VOLUMES"))
            *volumes += qint64(std::trunc(q[i]->qCarga.toDouble()));
    }
    return peso;
}

QString ChaveDaNFe(const TNFe& nota) {
    const QString chave = SomenteNumeros(nota.procNFe().chNFe);
    // The Id attribute carries a text prefix before the digits, so it goes through the same filter
    // as the protocol's key.
    return chave.isEmpty() ? SomenteNumeros(nota.infNFe.ID) : chave;
}

QString ChaveDoCTe(const RUVeCTe::TCTe& cte) {
    const QString chave = SomenteNumeros(cte.procCTe->chCTe);
    return chave.isEmpty() ? SomenteNumeros(cte.infCTe->Id) : chave;
}

// The rollback must come before reabrir, so that the document is read as it stood before the
// failed delete. The second commit closes the transaction used by that reading, and the bare throw
// then passes on the original exception.
void ExcluirNaTransacao(TDBConnection& c, const std::function<void()>& apagar,
                        const std::function<void()>& reabrir) {
    try {
        apagar();
        c.Commit();
    } catch (...) {
        c.Rollback();
        reabrir();
        c.Commit();
        throw;
    }
}

// The error is returned, not thrown, so the caller raises it. Two entries A and B become A,
// return, B, return; an empty list would still give a lone return, so the caller checks for
// missing fields first.
ERegistroInvalido CabecalhoIncompleto(const QStringList& faltam) {
    return ERegistroInvalido(faltam.join(QLatin1Char('\r')) + QLatin1Char('\r'), QStringLiteral("DATA"));
}

} // namespace talvex::transport
