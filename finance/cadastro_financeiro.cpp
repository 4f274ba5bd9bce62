/*
 * Keeps the finance registers in one frame of queries, with a list's enum value as the index of
 * its query, data source and table. A list opens through AbrirLista, the screen then edits the row
 * where the query stands, and writes go through gravar, which commits or rolls back the shared
 * connection. Account secrets travel apart from the row: they wait in m_segredos while the account
 * is edited and are put into the fields, protected, just before the post. Payment forms need an
 * order of calls, since a plan row carries the form's code: the form is saved first and its
 * instalments follow.
 */
#include "finance/cadastro_financeiro.h"

#include "data/tdm.h"

#include "data/controller_utils.h"
#include "finance/finance_exceptions.h"
#include "finance/segredo_conta.h"
#include "fiscaltables/frame_dados.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

namespace talvex::finance {

namespace {

// Letters a to z in capitals, as the registers keep their descriptions.
QString maiusculasAZ(const QString& texto) {
    // Works on a copy and touches the plain letters alone: "luz 2" gives "LUZ 2", while an
    // accented letter or a cedilla stays as typed.
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

// Null tells carimbar that the list has no description to capitalise, which is the case of the
// accounts and the instalments.
const char* colunaDescricao(CadastroFinanceiro::Lista lista) {
    switch (lista) {
    case CadastroFinanceiro::Bancos:
        return "NOMEBANCO";
    case CadastroFinanceiro::FormasPagto:
        return "DESCFORMAPAGTO";
    case CadastroFinanceiro::Departamentos:
    case CadastroFinanceiro::CentrosCusto:
    case CadastroFinanceiro::PlanosConta:
        return "DESCRICAO";
    case CadastroFinanceiro::Contas:
    case CadastroFinanceiro::Parcelas:
        break;
    }
    return nullptr;
}

} // namespace

// The 7 is the number of values in Lista. A new list needs this count, the enum and the table
// names in Tabela changed together.
CadastroFinanceiro::CadastroFinanceiro(const TDBConnection& conexao, const QString& usuario)
    : m_usuario(usuario), m_frame(std::make_unique<talvex::fiscal::FrameDados>(conexao, 7)) {}

CadastroFinanceiro::~CadastroFinanceiro() {
    // What is still uncommitted when the screen goes is dropped, never left half written.
    try {
        // An exception leaving a destructor would end the program, so a failing rollback, on a
        // lost connection for instance, is swallowed here.
        m_frame->Rollback();
    } catch (...) {
    }
}

TDBQuery& CadastroFinanceiro::Query(Lista lista) const {
    // The enum value is the position in the frame, so reordering Lista would silently pair lists
    // with other queries.
    return m_frame->Query(int(lista));
}

TDataSource* CadastroFinanceiro::Fonte(Lista lista) const {
    return m_frame->Fontes.at(size_t(lista)).get();
}

TDBConnection& CadastroFinanceiro::Conexao() const {
    return m_frame->Conexao();
}

QString CadastroFinanceiro::Tabela(Lista lista) {
    // Same order as Lista, because the enum value indexes the array: PlanosConta is 4 and gives
    // CADPLANOCONTA.
    static const char* const tabelas[] = {"CADBANCO",         "CADCC",         "CADDEPTO",
                                          "CADCENTROCUSTO",   "CADPLANOCONTA", "CADFORMAPAGTO",
                                          "CADPARCFORMAPAGTO"};
    return QString::fromLatin1(tabelas[int(lista)]);
}

void CadastroFinanceiro::AbrirLista(Lista lista, const QString& condicao, const QVariantMap& parametros,
                                    const QString& ordem) {
    // The table name comes from the fixed array and the condition from the callers' literals; what
    // the operator types arrives in parametros and is bound by name.
    iModelEntidade& e = *m_frame->Consultas.at(size_t(lista));
    TParamValues valores;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        valores.Add(it.key(), it.value());
    try {
        // Plain users may not read every secret column of the accounts: only what their role may read.
        e.SQLOpen(Tdm::ColunasLegiveis(Conexao(), Tabela(lista)), QString(), condicao, QString(), ordem,
                  QLatin1Char('"') + Tabela(lista) + QLatin1Char('"'), Fonte(lista), e, &valores);
        // The registers' codes are shown with six digits.
        static const char* const chaves[] = {"CODBANCO", "CODCC", "CODDEPTO", "CODCENTROCUSTO",
                                             "CODPLANOCONTA"};
        // The comparison also guards the index: chaves has five entries, for Bancos (0) to
        // PlanosConta (4), and the two later lists would read past its end. FindField lets a
        // column left out of the select pass without an error.
        if (lista <= PlanosConta)
            if (TField* f = Query(lista).FindField(QString::fromLatin1(chaves[int(lista)])))
                f->DisplayFormat = QStringLiteral("000000");
    } catch (...) {
        // A failed statement leaves a PostgreSQL transaction refusing further commands, so it is
        // rolled back before the error goes on to the caller.
        m_frame->Rollback();
        throw;
    }
}

void CadastroFinanceiro::Abrir() {
    // The sort column differs by list. The instalments are not opened here because they depend on
    // which payment form is current.
    AbrirLista(Bancos, QString(), {}, QStringLiteral(R"("NOMEBANCO")"));
    AbrirLista(Contas, QString(), {}, QStringLiteral(R"("TITULAR")"));
    AbrirLista(Departamentos, QString(), {}, QStringLiteral(R"("DESCRICAO")"));
    AbrirLista(CentrosCusto, QString(), {}, QStringLiteral(R"("DESCRICAO")"));
    AbrirLista(PlanosConta, QString(), {}, QStringLiteral(R"("DESCRICAO")"));
    AbrirLista(FormasPagto, QString(), {}, QStringLiteral(R"("DESCFORMAPAGTO")"));
}

// The name matches anywhere in the text, the bank code only in full: "001" finds the bank whose
// code is exactly 001 and any bank with 001 inside its name. An empty text turns into "%%", which
// matches every name that is not null.
void CadastroFinanceiro::PesquisarBancos(const QString& texto) {
    AbrirLista(Bancos, QStringLiteral(R"("NOMEBANCO" like :nome or "CODBACEN" = :codigo)"),
               {{QStringLiteral("nome"), QLatin1Char('%') + texto + QLatin1Char('%')},
                {QStringLiteral("codigo"), texto}},
               QStringLiteral(R"("NOMEBANCO")"));
}

// Same pattern as the bank search, on the holder's name and on the complete bank number.
void CadastroFinanceiro::PesquisarContas(const QString& texto) {
    AbrirLista(Contas, QStringLiteral(R"("TITULAR" like :nome or "NUMBANCO" = :codigo)"),
               {{QStringLiteral("nome"), QLatin1Char('%') + texto + QLatin1Char('%')},
                {QStringLiteral("codigo"), texto}},
               QStringLiteral(R"("TITULAR")"));
}

// Usable for the lists whose table has a DESCRICAO column: departments, cost centres and chart of
// accounts. Payment forms have a differently named column and their own search.
void CadastroFinanceiro::PesquisarDescricao(Lista lista, const QString& texto) {
    AbrirLista(lista, QStringLiteral(R"("DESCRICAO" like :texto)"),
               {{QStringLiteral("texto"), QLatin1Char('%') + texto + QLatin1Char('%')}},
               QStringLiteral(R"("DESCRICAO")"));
}

void CadastroFinanceiro::PesquisarFormas(const QString& texto) {
    AbrirLista(FormasPagto, QStringLiteral(R"("DESCFORMAPAGTO" like :texto)"),
               {{QStringLiteral("texto"), QLatin1Char('%') + texto + QLatin1Char('%')}},
               QStringLiteral(R"("DESCFORMAPAGTO")"));
    // The search may leave the cursor on another form, so the plan is read again for the form now
    // current.
    if (FormaAtual() > 0)
        CarregarParcelas(FormaAtual());
}

// Salvar, SalvarForma and SalvarParcela return quietly when this is false, so calling them on a
// row that is merely being browsed does nothing.
bool CadastroFinanceiro::Editando(Lista lista) const {
    const TDataSetState s = Query(lista).State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

// The single path for writes. The callback does the posting; its exception passes through after
// the rollback, so the caller can still tell the operator.
void CadastroFinanceiro::gravar(Lista lista, const std::function<void()>& escrita) {
    try {
        escrita();
        Conexao().Commit();
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
    // Reached only after a successful commit. When the save fails the typed secrets stay, and a
    // second attempt on the same row still has them.
    if (lista == Contas)
        m_segredos.clear();
}

// Runs inside the write, before the post, while the row is still in edit. The two operator columns
// are looked up with FindField, so a table without them is accepted.
void CadastroFinanceiro::carimbar(Lista lista) {
    TDBQuery& q = Query(lista);
    if (TField* f = q.FindField(QStringLiteral("OPERADOR")))
        f->SetAsString(m_usuario.left(40));
    if (TField* f = q.FindField(QStringLiteral("DATA_OPERADOR")))
        f->SetAsDateTime(QDateTime::currentDateTime());
    if (const char* d = colunaDescricao(lista)) {
        TField& f = q.FieldByName(QString::fromLatin1(d));
        // A null description stays null instead of turning into an empty text, which leaves a
        // not-null rule of the table able to act.
        if (!f.IsNull())
            f.SetAsString(maiusculasAZ(f.AsString()));
    }
}

void CadastroFinanceiro::Incluir(Lista lista) {
    // Secrets typed for one account must not reach the next one, so starting an edit, like
    // cancelling it, forgets them.
    if (lista == Contas)
        m_segredos.clear();
    Query(lista).Append();
}

void CadastroFinanceiro::Editar(Lista lista) {
    TDBQuery& q = Query(lista);
    // With no current row there is nothing to put in edit.
    if (q.IsEmpty())
        return;
    if (lista == Contas)
        m_segredos.clear();
    q.Edit();
}

void CadastroFinanceiro::Cancelar(Lista lista) {
    if (lista == Contas)
        m_segredos.clear();
    Query(lista).Cancel();
}

void CadastroFinanceiro::Salvar(Lista lista) {
    if (!Editando(lista))
        return;
    // Stamping, protecting and posting share one callback, so an error in any of these steps takes
    // the rollback path.
    gravar(lista, [&] {
        carimbar(lista);
        if (lista == Contas) {
            TDBQuery& q = Query(Contas);
            // Goes through the known secret columns rather than through m_segredos, so stored
            // values that were not retyped are handled too.
            for (const QString& coluna : ColunasSegredoConta()) {
                TField* campo = q.FindField(coluna);
                if (!campo)
                    continue; // a column this role may not read is not written either
                TField& f = *campo;
                const QString digitado = m_segredos.value(coluna);
                // An empty typed text counts as not typed: the stored secret is kept and cannot be
                // blanked this way.
                if (!digitado.isEmpty())
                    f.SetAsString(ProtegerSegredoConta(digitado, coluna));
                else if (!f.IsNull() && !f.AsString().isEmpty())
                    f.SetAsString(ProtegerSegredoConta(f.AsString(), coluna)); // an older clear value
            }
        }
        // The post comes last, since the fields set above must still belong to the pending row.
        Query(lista).Post();
    });
}

void CadastroFinanceiro::Excluir(Lista lista) {
    TDBQuery& q = Query(lista);
    if (q.IsEmpty())
        return;
    // Delete goes through the same commit or rollback as a save; for an account it also drops the
    // typed secrets.
    gravar(lista, [&] { q.Delete(); });
}

// Gives -1 when the list is closed or empty, or while a new form has no code yet. Callers take any
// value above zero as a saved form.
int CadastroFinanceiro::FormaAtual() const {
    const TDBQuery& q = Query(FormasPagto);
    if (!q.Active() || q.IsEmpty())
        return -1;
    const TField& f = q.FieldByName(QStringLiteral("CODFORMAPAGTO"));
    return f.IsNull() ? -1 : f.AsInteger();
}

void CadastroFinanceiro::CarregarParcelas(int codForma) {
    AbrirLista(Parcelas, QStringLiteral(R"("CODFORMAPAGTO" = :forma)"), {{QStringLiteral("forma"), codForma}},
               QStringLiteral(R"("NPARC")"));
}

void CadastroFinanceiro::IncluirForma() {
    Query(FormasPagto).Append();
    // -1 is the code FormaAtual gives for no form, so the plan of the form shown before does not
    // stay beside the new one.
    CarregarParcelas(-1);
}

void CadastroFinanceiro::SalvarForma() {
    TDBQuery& q = Query(FormasPagto);
    if (!Editando(FormasPagto))
        return;
    gravar(FormasPagto, [&] {
        carimbar(FormasPagto);
        // A flag left untouched on the screen is null; it is stored as false, so the three columns
        // are written with a definite value.
        for (const char* c : {"IMPORTA", "CONSIDERAR_A_VISTA", "AUTO_GERAR"}) {
            TField& f = q.FieldByName(QString::fromLatin1(c));
            f.SetAsBoolean(!f.IsNull() && f.AsBoolean());
        }
        q.Post();
    });
}

void CadastroFinanceiro::EntrarParcelas() {
    TDBQuery& q = Query(FormasPagto);
    // Applies to a form being inserted. One already saved has its code and needs none of these
    // steps.
    if (q.State() != TDataSetState::dsInsert)
        return;
    q.FieldByName(QStringLiteral("PARC")).SetAsInteger(1);
    SalvarForma();
    // Reopening reads the row back with its code. The descending order puts the newest code first,
    // so First lands on the form just saved.
    AbrirLista(FormasPagto, QString(), {}, QStringLiteral(R"("CODFORMAPAGTO" desc)"));
    q.First();
    // Back in edit, which is the state SairParcelas requires before it rebuilds the plan.
    q.Edit();
}

void CadastroFinanceiro::SairParcelas() {
    TDBQuery& forma = Query(FormasPagto);
    if (forma.State() != TDataSetState::dsEdit)
        return;
    const int cod = FormaAtual();
    if (cod <= 0)
        return;
    // The rows are read fresh, so the question about deleting depends on what the table holds now.
    CarregarParcelas(cod);
    TDBQuery& plano = Query(Parcelas);
    if (!plano.IsEmpty()) {
        if (MessageDlg(QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?"), mtConfirmation,
                       mbYesNo) != mrYes)
            return;
        gravar(Parcelas, [&] {
            Conexao().ExecSQL(
                QStringLiteral(R"(delete from "CADPARCFORMAPAGTO" where "CODFORMAPAGTO" = :forma)"),
                {{QStringLiteral("forma"), cod}});
        });
        // The delete went straight to the table, past the open query, which has to be read again
        // to show it.
        CarregarParcelas(cod);
    }
    // The new plan is built only on an empty one; otherwise instalment numbers would be
    // duplicated.
    if (!plano.IsEmpty())
        return;
    const TField& parc = forma.FieldByName(QStringLiteral("PARC"));
    const int n = parc.IsNull() ? 0 : parc.AsInteger();
    // All rows are posted before the single commit, so a failure at any row leaves no partial
    // plan.
    gravar(Parcelas, [&] {
        for (int i = 1; i <= n; ++i) {
            plano.Append();
            plano.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(cod);
            plano.FieldByName(QStringLiteral("NPARC")).SetAsInteger(i);
            // With PARC = 3 the rows are 1, 2 and 3, due at 30, 60 and 90 days. A null or zero
            // PARC adds no row.
            plano.FieldByName(QStringLiteral("QTDEDIAS")).SetAsInteger(30 * i);
            plano.Post();
        }
    });
}

void CadastroFinanceiro::IncluirParcela() {
    const int cod = FormaAtual();
    // Without a saved form there is no code to link the instalment to, so the row is refused
    // before it is appended.
    if (cod <= 0)
        throw EFinanceiro(QStringLiteral("Salve a forma de pagamento antes de lançar as parcelas!"));
    TDBQuery& plano = Query(Parcelas);
    plano.Append();
    plano.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(cod);
}

void CadastroFinanceiro::SalvarParcela() {
    if (!Editando(Parcelas))
        return;
    gravar(Parcelas, [&] { Query(Parcelas).Post(); });
}

// The length after RemoveChar picks the rule: 11 characters are tried as CPF, 14 as CNPJ. Another
// length, or a number that fails its check, ends in the exception.
QString CadastroFinanceiro::DocumentoFormatado(const QString& texto) {
    const TControllerUtils u;
    const QString d = u.RemoveChar(texto);
    if (d.size() == 11 && u.ValidaCPF(d))
        return u.FormataCPF(d);
    if (d.size() == 14 && u.ValidaCNPJ(d))
        return u.FormataCNPJ(d);
    throw EFinanceiro(QStringLiteral("CPF ou CNPJ inválido!"));
}

void CadastroFinanceiro::FormatarDocumentoConta() {
    TField& f = Query(Contas).FieldByName(QStringLiteral("CPF"));
    // A blank document is accepted as it is; the check applies once something is typed.
    if (f.AsString().trimmed().isEmpty())
        return;
    const QString formatado = DocumentoFormatado(f.AsString());
    // The field is set only when the text changes, so an already formatted document is not
    // rewritten.
    if (formatado != f.AsString())
        f.SetAsString(formatado);
}

bool CadastroFinanceiro::BuscarCEP() {
    TDBQuery& q = Query(Contas);
    // An address already typed wins over the lookup, and outside an edit the fields cannot be set.
    if (!Editando(Contas) || !q.FieldByName(QStringLiteral("ENDERECO")).AsString().trimmed().isEmpty())
        return false;
    const QString cep = q.FieldByName(QStringLiteral("CEP")).AsString();
    // An incomplete postal code is dismissed here, before the lookup is made.
    if (TControllerUtils().RemoveChar(cep).size() != 8)
        return false;
    const QMap<QString, QString> e = TControllerUtils().ConsultarCEP(cep);
    if (e.isEmpty())
        return false;
    // Texts from the lookup are cut to a fixed length per column, so a long street name does not
    // make the later save fail.
    q.FieldByName(QStringLiteral("ENDERECO"))
        .SetAsString(e.value(QStringLiteral("logradouro")).trimmed().left(80));
    q.FieldByName(QStringLiteral("COMPLEMENTO"))
        .SetAsString(e.value(QStringLiteral("complemento")).left(100));
    q.FieldByName(QStringLiteral("BAIRRO")).SetAsString(e.value(QStringLiteral("bairro")).left(80));
    q.FieldByName(QStringLiteral("CIDADEAG")).SetAsString(e.value(QStringLiteral("cidade")).left(80));
    q.FieldByName(QStringLiteral("UF")).SetAsString(e.value(QStringLiteral("uf")).left(2));
    return true;
}

void CadastroFinanceiro::DefinirSegredo(const QString& coluna, const QString& claro) {
    // Salvar reads m_segredos by the names in ColunasSegredoConta; any other name would be kept
    // and then silently ignored, hence the exception.
    if (!ColunasSegredoConta().contains(coluna))
        throw EFinanceiro(QStringLiteral("Coluna sem segredo: %1").arg(coluna));
    m_segredos.insert(coluna, claro);
}

QString CadastroFinanceiro::Segredo(const QString& coluna) const {
    // Reads the field of the current row, not the text waiting in m_segredos. A column the role
    // may not read is absent from the query and gives an empty text.
    const TField* f = Query(Contas).FindField(coluna);
    return f ? LerSegredoConta(f->Value(), coluna) : QString();
}

} // namespace talvex::finance
