/*
 * Keeps the route list and the cities of its current route in two queries on one private
 * connection. Most operations first post a pending route through Salvar, then write with direct
 * SQL, commit and reopen the city list, so the order of those steps matters. The current row of
 * m_rotas decides which cities are read, and m_pesquisa remembers the filter so that the list can
 * be reopened after a delete. Failures roll back before the exception goes on to the caller.
 */
#include "commerce/delivery/rotas_dados.h"

#include "commerce/delivery/delivery_exceptions.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "registers/consulta_produto_dados.h"

#include <QStringList>
#include <variant>

namespace talvex::commerce {

namespace {

const QString kIdRota = QStringLiteral("id_rota");
const QString kDescricao = QStringLiteral("descricao");

} // namespace

RotasDados::RotasDados(const talvex::registers::SessaoBanco& s) : m_controller(TController::New()) {
    m_controller->Connection(s.Banco, s.Servidor, s.Usuario, s.Senha, s.Porta);
    // The queries are built on the controller's connection, so it has to be opened first.
    for (auto* q : {&m_rotas, &m_cidades, &m_aux})
        *q = std::make_unique<TDBQuery>(&Conexao());
    m_rotas->UpdateTable = QStringLiteral("rotas");
    m_rotas->KeyFields = kIdRota;
    // Runs on each post, so " centro " is stored as "CENTRO" whichever path posted the row.
    m_rotas->BeforePost = [](TDataSet& d) {
        TField& f = d.FieldByName(kDescricao);
        f.SetAsString(f.AsString().trimmed().toUpper());
    };
    // A route posted by whatever path (the save, or a move in the list while editing) is committed at once.
    m_rotas->AfterPost = m_rotas->AfterDelete = [this](TDataSet&) { commitar(); };
    m_cidades->ReadOnly = true;
    m_dsRotas = std::make_unique<TDataSource>(m_rotas.get());
    m_dsCidades = std::make_unique<TDataSource>(m_cidades.get());
    Pesquisar(QString());
}

// Defined here because the header only forward-declares the query and data source types that the
// unique_ptr members must delete.
RotasDados::~RotasDados() = default;

TDBConnection& RotasDados::Conexao() const {
    return *std::get<TDBConnection*>(m_controller->Conexao()->Connection());
}

void RotasDados::commitar() {
    try {
        Conexao().Commit();
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
}

void RotasDados::abrirRotas() {
    m_rotas->Close();
    m_rotas->SQL.SetText(QStringLiteral("select * from rotas where upper(coalesce(descricao, '')) like "
                                        "upper(:pesquisa) order by descricao, id_rota"));
    // The typed text is a value: its % and _ match themselves only through the bound pattern's own wildcards.
    m_rotas->ParamByName(QStringLiteral("pesquisa")).SetValue(u'%' + m_pesquisa + u'%');
    m_rotas->Open();
}

void RotasDados::Pesquisar(const QString& texto) {
    // Reopening the list would lose a row still being edited. If Salvar raises, the search stops
    // here and the old text and list stay.
    if (Editando())
        Salvar();
    m_pesquisa = texto;
    abrirRotas();
    commitar();
    ConsultarCidades();
}

bool RotasDados::Editando() const {
    return m_rotas->State() == TDataSetState::dsInsert || m_rotas->State() == TDataSetState::dsEdit;
}

// Zero covers a closed query, an empty list and a new row whose key is still null.
int RotasDados::IdRotaAtual() const {
    if (!m_rotas->Active() || m_rotas->IsEmpty())
        return 0;
    const TField& f = m_rotas->FieldByName(kIdRota);
    return f.IsNull() ? 0 : f.AsInteger();
}

void RotasDados::ConsultarCidades() {
    m_cidades->Close();
    m_cidades->SQL.SetText(QStringLiteral(
        R"(select rc.*, c."DESCRICAO" as cidade, c."UF" as uf from rotas_cidades rc join "CADCIDADE" c on )"
        R"(c."CODCIDADE" = rc.id_cidade where rc.id_rota = :rota order by c."DESCRICAO", rc.id_rota_cidade)"));
    const int rota = IdRotaAtual();
    // Without a stored route the key bound is -1, so the dataset still opens, with its columns and
    // no city rows.
    m_cidades->ParamByName(QStringLiteral("rota")).SetValue(rota > 0 ? rota : -1);
    m_cidades->Open();
    // While a route is pending its transaction is left alone; otherwise nothing stays open after
    // the read.
    if (!Editando())
        commitar();
}

void RotasDados::AdicionarRota() {
    Salvar();
    m_rotas->Append();
    ConsultarCidades();
}

void RotasDados::Salvar() {
    if (!Editando())
        return;
    try {
        m_rotas->Post();
    } catch (...) {
        // The row stays in its state for the operator to mend; nothing of it is kept half-way.
        Conexao().Rollback();
        throw;
    }
    commitar();
}

// A missing route raises even when the pick is empty. All the inserts share one transaction: if
// the third of three cities fails, none is kept.
void RotasDados::AdicionarCidades(const QList<int>& codCidades) {
    Salvar();
    const int rota = IdRotaAtual();
    if (rota <= 0)
        throw EEntrega(QStringLiteral("Selecione ou adicione uma rota!"));
    if (codCidades.isEmpty())
        return;
    try {
        for (int cidade : codCidades)
            Conexao().ExecSQL(
                QStringLiteral("insert into rotas_cidades (id_rota, id_cidade) values (:rota, :cidade)"),
                {{QStringLiteral("rota"), rota}, {QStringLiteral("cidade"), cidade}});
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
    commitar();
    ConsultarCidades();
}

void RotasDados::ExcluirRotas(const QList<int>& linhas) {
    Salvar();
    struct Rota {
        int id;
        QString nome;
    };
    QList<Rota> rotas;
    // Keys and names are collected before the first delete, since row numbers mean something only
    // against the list as it is open now.
    for (int linha : linhas) {
        const QVariant id = m_rotas->ValueAt(linha, kIdRota);
        if (!id.isNull())
            rotas.append({id.toInt(), m_rotas->ValueAt(linha, kDescricao).toString()});
    }
    QStringList recusas;
    for (const Rota& r : rotas) {
        try {
            Conexao().ExecSQL(QStringLiteral("delete from rotas where id_rota = :rota"),
                              {{QStringLiteral("rota"), r.id}});
            commitar();
        } catch (const EDatabaseError& e) {
            // The rollback comes before the test because PostgreSQL refuses further statements in
            // a failed transaction. SQLSTATE 23503 is a foreign key violation; with routes 3, 5
            // and 8 and 5 refused, 3 and 8 are still deleted.
            Conexao().Rollback();
            // The schema keeps a route that sales name (its cities go with a route that is deleted).
            if (e.SqlState() != QLatin1String("23503"))
                throw;
            recusas << QStringLiteral(
                           "A rota %1 está informada em vendas e não pode ser excluída. Troque a rota "
                           "dessas vendas antes de excluí-la.")
                           .arg(r.nome);
        }
    }
    abrirRotas();
    commitar();
    ConsultarCidades();
    // Raised last, so the list is already reloaded when the refusals are shown.
    if (!recusas.isEmpty())
        throw EEntrega(recusas.join(u'\n'));
}

void RotasDados::ExcluirCidades(const QList<int>& linhas) {
    QList<int> ids;
    for (int linha : linhas) {
        const QVariant id = m_cidades->ValueAt(linha, QStringLiteral("id_rota_cidade"));
        if (!id.isNull())
            ids << id.toInt();
    }
    // One transaction for all the rows: a failure on any of them keeps every city.
    try {
        for (int id : ids)
            Conexao().ExecSQL(QStringLiteral("delete from rotas_cidades where id_rota_cidade = :id"),
                              {{QStringLiteral("id"), id}});
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
    commitar();
    ConsultarCidades();
}

} // namespace talvex::commerce
