/*
 * Drives the CFOP screen over two datasets on the caller's work connection: a read-only search
 * query for browsing and a table on "CADCFOP" for editing. Posicionar links them by moving the
 * table to the code of the listing's current row, so it comes before Alterar or Excluir, which act
 * on the table's own position. Salvar and Excluir write inside a savepoint and then commit the
 * connection's transaction.
 */
#include "fiscaltables/cadastro_cfop.h"

#include "fiscaltables/estados.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::fiscal {

namespace {

// Runs one write of this screen inside a savepoint of the work connection's transaction.
void cfopEscrita(TDBConnection& c, const std::function<void()>& escrever) {
    // A savepoint exists only inside a transaction, so one is opened when none is running;
    // otherwise the write joins the work already pending.
    if (!c.InTransaction())
        c.StartTransaction();
    c.RunInSavepoint(escrever);
}

} // namespace

CadastroCFOP::CadastroCFOP(TDBConnection& conexao)
    : Tabela(std::make_unique<TDBTable>(&conexao)), Lista(std::make_unique<TDBQuery>(&conexao)),
      DSTabela(std::make_unique<TDataSource>(Tabela.get())),
      DSLista(std::make_unique<TDataSource>(Lista.get())), m_conexao(conexao) {
    Tabela->TableName = QStringLiteral("CADCFOP");
    Tabela->SortedFields = QStringLiteral("CODCFOP");
    // Typing does not start editing: the buttons do.
    DSTabela->AutoEdit = false;
    DSLista->AutoEdit = false;
    Lista->ReadOnly = true;
}

CadastroCFOP::~CadastroCFOP() = default;

void CadastroCFOP::Abrir() {
    Tabela->Open();
    // Six digits with leading zeros, so code 57 shows as 000057.
    for (const char* nome : {"CODCFOP"})
        if (TField* f = Tabela->FindField(QString::fromLatin1(nome)))
            f->DisplayFormat = QStringLiteral("000000");
    for (int i = 0; i < Tabela->FieldCount(); ++i) {
        TField& f = Tabela->Fields(i);
        if (f.DataType() == TFieldType::ftFloat)
            f.DisplayFormat = QStringLiteral("0.00");
    }
}

void CadastroCFOP::Fechar() {
    Tabela->Close();
    Lista->Close();
}

void CadastroCFOP::Listar(const QString& pesquisa) {
    Lista->Close();
    Lista->SQL.SetText(
        QStringLiteral(R"(select * from "CADCFOP" where upper("NUMCFOP") like upper(:pesquisa) )"
                       R"(escape '\' or upper("DESCRICAO") like upper(:pesquisa) escape '\' )"
                       R"(order by "NUMCFOP")"));
    Lista->ParamByName(QStringLiteral("pesquisa")).SetAsString(PadraoContem(pesquisa));
    Lista->Open();
}

bool CadastroCFOP::Posicionar() {
    if (!Lista->Active() || Lista->IsEmpty())
        return false;
    if (!Tabela->Active())
        Abrir();
    Tabela->Refresh();
    return Tabela->Locate(QStringLiteral("CODCFOP"),
                          Lista->FieldByName(QStringLiteral("CODCFOP")).AsInteger());
}

void CadastroCFOP::Incluir() {
    if (!Tabela->Active())
        Abrir();
    Tabela->Append();
}

void CadastroCFOP::Alterar() {
    if (!Tabela->Active())
        Abrir();
    Tabela->Edit();
}

bool CadastroCFOP::Editando() const {
    return Tabela->State() == TDataSetState::dsEdit || Tabela->State() == TDataSetState::dsInsert;
}

void CadastroCFOP::Salvar() {
    TDBConnection& c = m_conexao;
    const bool novo = Tabela->State() == TDataSetState::dsInsert;
    // Another workstation may take the same next code between the read and the insert: read it again.
    for (int tentativa = 0;; ++tentativa) {
        try {
            cfopEscrita(c, [&] {
                if (novo) {
                    // With a highest code of 57 this gives 58; on an empty table max is null and
                    // coalesce makes the first code 1.
                    const int proximo =
                        c.ExecSQLScalar(
                             QStringLiteral(R"(select coalesce(max("CODCFOP"), 0) + 1 from "CADCFOP")"))
                            .toInt();
                    Tabela->FieldByName(QStringLiteral("CODCFOP")).SetAsInteger(proximo);
                }
                Tabela->Post();
            });
            break;
        } catch (const EDatabaseError& e) {
            // 23505 is PostgreSQL's unique violation. A new row gets up to five attempts
            // (tentativa 0 to 4), each reading the code again; an edit or another error goes
            // straight to the caller. The retry works because the savepoint undid the failed
            // insert, which would otherwise have left the transaction aborted.
            if (!novo || e.SqlState() != QLatin1String("23505") || tentativa >= 4)
                throw;
        }
    }
    // Commits the whole transaction of the work connection, including writes pending from before
    // this save.
    c.Commit();
}

void CadastroCFOP::Descartar() {
    if (Editando())
        Tabela->Cancel();
}

void CadastroCFOP::Excluir() {
    if (!Tabela->Active() || Tabela->IsEmpty())
        return;
    cfopEscrita(m_conexao, [&] { Tabela->Delete(); });
    m_conexao.Commit();
}

} // namespace talvex::fiscal
