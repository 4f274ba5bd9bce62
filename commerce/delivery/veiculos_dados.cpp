/*
 * Lists, validates, stores and deletes vehicles through one query on a private connection. Pending
 * input reaches the table through Post, where the BeforePost handler checks the required fields
 * and normalises the typed text, and AfterPost commits. Salvar runs the same check beforehand, so
 * that a missing item comes back as false and a text in FMsg instead of an exception. Excluir goes
 * round the dataset with direct SQL and then repeats the last search held in m_pesquisa.
 */
#include "commerce/delivery/veiculos_dados.h"

#include "commerce/delivery/delivery_exceptions.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "registers/consulta_produto_dados.h"

#include <variant>

namespace talvex::commerce {

namespace {

// The text fields typed by the operator (the choices keep their captions as written).
const char* const kMaiusculas[] = {"MODELO",          "PLACA", "UF", "RENAVAM", "CPF", "NOME_PROPRIETARIO",
                                   "UF_PROPRIETARIO", "IE"};

// Pairs a required column with the warning shown when it is blank; Validar walks the table in
// order, so a new required field needs just one more entry.
struct Exigido {
    const char* campo;
    const char* mensagem;
};
// In the order the warning lists them.
const Exigido kExigidos[] = {{"PLACA", "Informe a Placa!"},
                             {"UF", "Informe a UF!"},
                             {"TARA", "Informe a Tara!"},
                             {"CAP_KG", "Informe a Capacidade Kg!"},
                             {"CAP_M3", "Informe a Capacidade M3!"},
                             {"TP_ROD", "Informe o Tipo de Rodado!"},
                             {"TP_CAR", "Informe o Tipo de Carroceria!"},
                             {"TIPO_VEICULO", "Informe o Tipo de Veículo!"},
                             {"TIPO_PROPRIEDADE", "Informe o Tipo de Propriedade!"}};

} // namespace

VeiculosDados::VeiculosDados(const talvex::registers::SessaoBanco& s) : m_controller(TController::New()) {
    m_controller->Connection(s.Banco, s.Servidor, s.Usuario, s.Senha, s.Porta);
    m_query = std::make_unique<TDBQuery>(&Conexao());
    m_query->UpdateTable = QStringLiteral("VEICULOS");
    m_query->KeyFields = QStringLiteral("CODVEICULO");
    // Salvar has already refused an incomplete row by the time it posts, so the exception here
    // serves posts that come by another path.
    m_query->BeforePost = [this](TDataSet& d) {
        // Whatever posts the row (the save, or a move in the list while editing), an incomplete vehicle
        // is never stored.
        if (!Validar().isEmpty())
            throw EEntrega(FMsg.trimmed());
        // A column absent from the result is skipped, and a null stays null instead of becoming an
        // empty text.
        for (const char* c : kMaiusculas)
            if (TField* f = d.FindField(QString::fromLatin1(c)); f && !f->IsNull())
                f->SetAsString(f->AsString().trimmed().toUpper());
    };
    // Each stored or deleted row is committed at once.
    m_query->AfterPost = m_query->AfterDelete = [this](TDataSet&) { commitar(); };
    m_ds = std::make_unique<TDataSource>(m_query.get());
    Pesquisar(QString());
}

// Placed here since the header only forward-declares the types the unique_ptr members delete.
VeiculosDados::~VeiculosDados() = default;

// Like the lists below, built on the first call and then returned by reference, so callers may
// keep the reference.
const QStringList& VeiculosDados::TiposRodado() {
    static const QStringList t{QStringLiteral("Não Aplicável"), QStringLiteral("Truck"),
                               QStringLiteral("Toco"),          QStringLiteral("Cavalo Mecânico"),
                               QStringLiteral("VAN"),           QStringLiteral("Utilitário"),
                               QStringLiteral("Outros")};
    return t;
}

const QStringList& VeiculosDados::TiposCarroceria() {
    static const QStringList t{QStringLiteral("Não Aplicável"),   QStringLiteral("Aberta"),
                               QStringLiteral("Fechada"),         QStringLiteral("Graneleira"),
                               QStringLiteral("Porta Container"), QStringLiteral("Sider")};
    return t;
}

const QStringList& VeiculosDados::TiposVeiculo() {
    static const QStringList t{QStringLiteral("Tração"), QStringLiteral("Reboque")};
    return t;
}

const QStringList& VeiculosDados::TiposPropriedade() {
    static const QStringList t{QStringLiteral("Próprio"), QStringLiteral("Terceiro")};
    return t;
}

const QStringList& VeiculosDados::TiposProprietario() {
    static const QStringList t{QStringLiteral("TAC Agregado"), QStringLiteral("TAC Independente"),
                               QStringLiteral("Outros")};
    return t;
}

TDBConnection& VeiculosDados::Conexao() const {
    return *std::get<TDBConnection*>(m_controller->Conexao()->Connection());
}

void VeiculosDados::commitar() {
    try {
        Conexao().Commit();
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
}

void VeiculosDados::Pesquisar(const QString& texto) {
    // A pending vehicle blocks the search instead of being saved: list, row and remembered text
    // all stay as they are.
    if (Editando())
        return;
    m_pesquisa = texto;
    m_query->Close();
    m_query->SQL.SetText(QStringLiteral(
        R"(select * from "VEICULOS" where upper(coalesce("MODELO", '')) like upper(:pesquisa) or )"
        R"(upper(coalesce("PLACA", '')) like upper(:pesquisa) order by "MODELO", "CODVEICULO")"));
    // One bound value serves both conditions: "ab" becomes "%ab%" and finds a model or a plate
    // containing AB.
    m_query->ParamByName(QStringLiteral("pesquisa")).SetValue(u'%' + texto + u'%');
    m_query->Open();
    commitar();
}

bool VeiculosDados::Editando() const {
    return m_query->State() == TDataSetState::dsInsert || m_query->State() == TDataSetState::dsEdit;
}

void VeiculosDados::Adicionar() {
    // An incomplete pending vehicle keeps its place; no new row is opened and FMsg says what is
    // missing.
    if (Editando() && !Salvar())
        return;
    m_query->Append();
}

// Rebuilds FMsg from nothing on each call. Only null or blank counts as missing, so a tare of 0
// passes. Each message ends in a line break, which is why the BeforePost handler trims the text.
QString VeiculosDados::Validar() {
    FMsg.clear();
    for (const Exigido& e : kExigidos) {
        const TField& f = m_query->FieldByName(QString::fromLatin1(e.campo));
        if (f.IsNull() || f.AsString().trimmed().isEmpty())
            FMsg += QString::fromUtf8(e.mensagem) + u'\n';
    }
    return FMsg;
}

bool VeiculosDados::Salvar() {
    if (!Editando())
        return true;
    // Makes the bound controls write what was typed into the fields; without it the check would
    // judge the values from before the last edit.
    m_query->UpdateRecord();
    if (!Validar().isEmpty())
        return false;
    try {
        m_query->Post();
    } catch (...) {
        // Database failures leave as exceptions, which keeps a false result for missing items
        // alone.
        Conexao().Rollback();
        throw;
    }
    commitar();
    return true;
}

void VeiculosDados::Cancelar() {
    if (Editando())
        m_query->Cancel();
}

void VeiculosDados::Excluir(const QList<int>& linhas) {
    // The pending row is dropped, not saved; were it still open, the Pesquisar at the end would
    // return without reloading the list.
    Cancelar();
    QList<int> codigos;
    for (int linha : linhas)
        if (const QVariant c = m_query->ValueAt(linha, QStringLiteral("CODVEICULO")); !c.isNull())
            codigos << c.toInt();
    // The deletes share one transaction, so if one vehicle is refused all of them stay.
    try {
        for (int c : codigos)
            Conexao().ExecSQL(QStringLiteral(R"(delete from "VEICULOS" where "CODVEICULO" = :cod)"),
                              {{QStringLiteral("cod"), c}});
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
    commitar();
    Pesquisar(m_pesquisa);
}

} // namespace talvex::commerce
