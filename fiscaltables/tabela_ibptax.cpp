/*
 * Lists, searches, refreshes and replaces the IBPTAX rate rows, and keeps the import path and the
 * company's token. One query, ZTIBPTAX, backs the grid: Abrir, PesquisarDescricao and
 * MostrarCodigo each close it, give it new SQL and open it again, so the last one called decides
 * what the screen lists. BuscarAPI runs MostrarCodigo before asking the service and again after an
 * answer. Once Importar has begun writing, it ends with Abrir whether it commits or rolls back.
 * Importar and LinhasIgnoradas share one reader component held by the host.
 */
#include "fiscaltables/tabela_ibptax.h"

#include "components/ruve_ibptax.h"
#include "data/tdm.h"
#include "fiscaltables/dao_ibptax.h"
#include "host/familia_consultas.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcTabelaIbpt, "talvex.fiscal.ibpt.tabela")

namespace talvex::fiscal {

namespace {

// Token and SalvarToken share this binding, so that what one protects the other reads back under
// the same column.
const TProtectBinding kLugarToken =
    TProtectBinding::Column(QStringLiteral("CADEMP"), QStringLiteral("TOKEN_IBPT"));

// The trailing space matters: callers append their where or order by directly to it.
const QString kSelecao = QStringLiteral(R"(select * from "IBPTAX" )");

// Rows per insert statement: each column travels as one array parameter.
constexpr int kLinhasPorComando = 2000;

// A PostgreSQL array literal of quoted elements, bound as one parameter.
class ArrayPg {
public:
    // Every element is quoted, so commas, braces and the word NULL inside a description stay plain
    // text. A quote or backslash gets a backslash before it: 5" TUBO becomes "5\" TUBO". An empty
    // string becomes "", an empty element and not a null.
    void add(const QString& valor) {
        m_texto += m_texto.isEmpty() ? QLatin1Char('{') : QLatin1Char(',');
        m_texto += QLatin1Char('"');
        for (QChar ch : valor) {
            if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
                m_texto += QLatin1Char('\\');
            m_texto += ch;
        }
        m_texto += QLatin1Char('"');
    }
    // The closing brace is added only to the returned copy, so m_texto stays open for further
    // elements.
    QString texto() const { return m_texto.isEmpty() ? QStringLiteral("{}") : m_texto + QLatin1Char('}'); }

private:
    QString m_texto;
};

// The federal national rate shows two decimals.
void formatar(TDBQuery& q) {
    if (TField* f = q.FindField(QStringLiteral("ALIQ_NAC")))
        f->DisplayFormat = QStringLiteral("0.00");
}

// An invalid date becomes a null that still has the date type, so the column is stored empty.
QVariant dataOuNulo(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

TDBQuery& TabelaIBPTAX::Tabela() const {
    return *m_c.ZTIBPTAX;
}

// The whole table, without the "CODIGO" > 0 filter that the two searches apply.
void TabelaIBPTAX::Abrir() {
    TDBQuery& q = Tabela();
    q.Close();
    q.SQL.SetText(kSelecao + QStringLiteral(R"(order by "DESCRICAO")"));
    q.Open();
    formatar(q);
}

void TabelaIBPTAX::Fechar() {
    Tabela().Close();
}

void TabelaIBPTAX::PesquisarDescricao(const QString& texto) {
    TDBQuery& q = Tabela();
    q.Close();
    q.SQL.SetText(kSelecao +
                  QStringLiteral(R"(where "CODIGO" > 0 and upper("DESCRICAO") like upper(:descricao) )"
                                 R"(order by "DESCRICAO")"));
    q.ParamByName(QStringLiteral("descricao")).SetAsString(QLatin1Char('%') + texto + QLatin1Char('%'));
    q.Open();
    formatar(q);
}

// The code is parsed before the query is closed, so a refused one, blank text included, leaves the
// grid as it was. Leading zeros do not count: " 01012100 " looks for 1012100.
void TabelaIBPTAX::MostrarCodigo(const QString& codigo) {
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("'%1' não é um valor inteiro válido.").arg(codigo.trimmed()));
    TDBQuery& q = Tabela();
    q.Close();
    q.SQL.SetText(kSelecao + QStringLiteral(R"(where "CODIGO" > 0 and "CODIGO" = :codigo)"));
    q.ParamByName(QStringLiteral("codigo")).SetValue(n);
    q.Open();
    formatar(q);
}

// Goes from the cheapest answer to the dearest: the stored row, then the conditions for asking,
// then the service. MostrarCodigo comes first and raises for a code that is not a number, so
// nothing is sent for one.
TabelaIBPTAX::ResultadoAPI TabelaIBPTAX::BuscarAPI(const QString& codigo) {
    MostrarCodigo(codigo);
    TDBQuery& q = Tabela();
    if (!q.IsEmpty()) {
        const QDate fim = q.FieldByName(QStringLiteral("VIGENCIA_FIM")).AsDateTime().date();
        // The last day still counts as valid. A row without an end date is treated as expired and
        // goes on to the service.
        if (fim.isValid() && QDate::currentDate() <= fim)
            return ResultadoAPI::Valida;
    }
    const QString c = codigo.trimmed();
    if (Token().isEmpty() || c.isEmpty() || c.size() > 8)
        return ResultadoAPI::SemConsulta;
    TModeloDAOIBPTAX dao(ConsultasIBPTAX::Sobre(*m_c.ZQIBPTAX, *m_c.ZQEmpresa, *m_c.ZConnectionDB, *m_c.Ini));
    dao.ConsultarAPI(c, QStringLiteral("0"), QStringLiteral("CONSULTA NCM"), QStringLiteral("CO"), QString(),
                     1);
    // The answer is judged by the rows left in ZQIBPTAX, a different query from the grid's, so the
    // grid has to be opened again to show the refreshed values.
    if (m_c.ZQIBPTAX->Active() && !m_c.ZQIBPTAX->IsEmpty()) {
        MostrarCodigo(c);
        return ResultadoAPI::Atualizada;
    }
    return ResultadoAPI::NaoEncontrado;
}

int TabelaIBPTAX::Importar(const QString& arquivo, const std::function<void(int, int)>& progresso) {
    // This reader outlives the call, and its Erros are what LinhasIgnoradas returns afterwards.
    TRUVeIBPTax& leitor =
        *talvex::host::HostDaExecucao().Familia<talvex::host::FamiliaConsultas>().RUVeIBPTax1;
    const bool linhas = leitor.AbrirTabela(arquivo);
    // The lines the reader could not take are named in the log, so that a damaged file does not pass unseen.
    for (const QString& erro : leitor.Erros)
        qCWarning(lcTabelaIbpt).noquote() << arquivo << erro;
    // This return comes before the delete, so a file that yields nothing leaves both the table and
    // the open grid alone.
    if (!linhas)
        return 0;
    const auto& itens = leitor.Itens;
    const int total = int(itens.size());
    TDBConnection& db = *m_c.ZConnectionDB;
    TDBQuery& grade = Tabela();
    grade.Close();
    // The delete, all the batches and the commit share this try. An exception thrown by progresso
    // also lands in the catch and undoes the import.
    try {
        db.ExecSQL(QStringLiteral(R"(delete from "IBPTAX")"));
        const QString sql = QStringLiteral(
            R"(insert into "IBPTAX" ("CODIGO", "DESCRICAO", "EX", "TABELA", "ALIQ_NAC", "ALIQ_IMP", )"
            R"("ALIQ_ESTADUAL", "ALIQ_MUNICIPAL", "VIGENCIA_INICIO", "VIGENCIA_FIM", "CHAVE", "FONTE", )"
            R"("NUMERO_VERSAO") select c, d, e, t, n, i, s, m, CAST(:vi AS date), CAST(:vf AS date), )"
            R"(CAST(:ch AS text), CAST(:fo AS text), CAST(:ve AS text) from unnest(CAST(:c AS integer[]), )"
            R"(CAST(:d AS text[]), CAST(:e AS integer[]), CAST(:t AS integer[]), CAST(:n AS float8[]), )"
            R"(CAST(:i AS float8[]), CAST(:s AS float8[]), CAST(:m AS float8[])) as u(c, d, e, t, n, i, s, m))");
        // With 4500 rows the batches are 0 to 1999, 2000 to 3999 and 4000 to 4499, and progresso
        // gets 1999, 3999 and 4499, each with 4499 as the last row.
        for (int inicio = 0; inicio < total; inicio += kLinhasPorComando) {
            const int fim = std::min(total, inicio + kLinhasPorComando);
            // The eight arrays must each get one element per row: unnest pairs them by position
            // and fills a shorter one with nulls.
            ArrayPg c, d, e, t, n, i, s, m;
            for (int k = inicio; k < fim; ++k) {
                const TRUVeIBPTaxTabelaItem& it = itens[size_t(k)];
                bool ok = false;
                const int ex = it.Excecao.toInt(&ok);
                c.add(it.NCM);
                d.add(it.Descricao);
                // An exception that is blank or not a number is stored as 0.
                e.add(QString::number(ok ? ex : 0));
                t.add(QString::number(it.Tabela));
                // Seventeen significant digits bring back the same double, and QString::number
                // writes a point whatever the system's locale. 4.2 travels as 4.2000000000000002.
                n.add(QString::number(it.FederalNacional, 'g', 17));
                i.add(QString::number(it.FederalImportado, 'g', 17));
                s.add(QString::number(it.Estadual, 'g', 17));
                m.add(QString::number(it.Municipal, 'g', 17));
            }
            // The dates, key, source and version belong to the file as a whole, so they are bound
            // once and repeated on each row of the batch.
            db.ExecSQL(sql, {{QStringLiteral("vi"), dataOuNulo(leitor.VigenciaInicio)},
                             {QStringLiteral("vf"), dataOuNulo(leitor.VigenciaFim)},
                             {QStringLiteral("ch"), leitor.ChaveArquivo},
                             {QStringLiteral("fo"), leitor.FonteArquivo},
                             {QStringLiteral("ve"), leitor.VersaoArquivo},
                             {QStringLiteral("c"), c.texto()},
                             {QStringLiteral("d"), d.texto()},
                             {QStringLiteral("e"), e.texto()},
                             {QStringLiteral("t"), t.texto()},
                             {QStringLiteral("n"), n.texto()},
                             {QStringLiteral("i"), i.texto()},
                             {QStringLiteral("s"), s.texto()},
                             {QStringLiteral("m"), m.texto()}});
            if (progresso)
                progresso(fim - 1, total - 1);
        }
        db.Commit();
    } catch (...) {
        // The old table stays as it was.
        if (db.InTransaction())
            db.Rollback();
        // The grid was closed before the delete; it is opened again on the restored rows before
        // the error goes on to the caller.
        Abrir();
        throw;
    }
    Abrir();
    return total;
}

QStringList TabelaIBPTAX::LinhasIgnoradas() const {
    return talvex::host::HostDaExecucao().Familia<talvex::host::FamiliaConsultas>().RUVeIBPTax1->Erros;
}

QString TabelaIBPTAX::CaminhoArquivo() const {
    return m_c.Ini->ReadString(QStringLiteral("IBPTAX"), QStringLiteral("Caminho"), QString());
}

void TabelaIBPTAX::GravarCaminhoArquivo(const QString& caminho) {
    m_c.Ini->WriteString(QStringLiteral("IBPTAX"), QStringLiteral("Caminho"), caminho);
    m_c.Ini->UpdateFile();
}

// The company query must already be open, since this does not open it. A closed or empty query, or
// one without the column, counts as having no token, and BuscarAPI then answers SemConsulta.
QString TabelaIBPTAX::Token() const {
    TDBQuery& e = *m_c.ZQEmpresa;
    if (!e.Active() || e.IsEmpty() || !e.FindField(QStringLiteral("TOKEN_IBPT")))
        return QString();
    return UnprotectSetting(e.FieldByName(QStringLiteral("TOKEN_IBPT")).AsString().trimmed(), kLugarToken)
        .trimmed();
}

// The company row is on its own connection, so this commit does not touch work pending on
// ZConnectionDB.
void TabelaIBPTAX::SalvarToken(const QString& token) {
    TDBQuery& e = *m_c.ZQEmpresa;
    if (!e.Active() || e.IsEmpty())
        throw ERUVeException(QStringLiteral("Nenhuma empresa aberta para guardar o token."));
    try {
        e.Edit();
        e.FieldByName(QStringLiteral("TOKEN_IBPT")).SetAsString(ProtectSetting(token.trimmed(), kLugarToken));
        e.Post();
        m_c.ZConnectionEMPRESA->Commit();
    } catch (...) {
        // Cancel takes the row out of edit before the rollback, so a failed save does not leave
        // the shared company query in edit.
        e.Cancel();
        if (m_c.ZConnectionEMPRESA->InTransaction())
            m_c.ZConnectionEMPRESA->Rollback();
        throw;
    }
}

} // namespace talvex::fiscal
