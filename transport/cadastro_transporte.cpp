/*
 * Keeps the driver and vehicle tables behind one editing cycle: the base class owns the record and
 * its transaction, and the two derived classes give the table, the key, the checks and the
 * searches. Incluir or Alterar opens a row for editing, and Salvar validates, posts, commits and
 * reads the table again, returning to the saved row by its code. A search fills a separate list,
 * from which LocalizarDaConsulta brings the record to the chosen row. Moves and new edits are
 * ignored while a row is under edit, so a half-typed row is not left by accident.
 */
#include "transport/cadastro_transporte.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/documento_cadastro.h"
#include "registers/lista_por_demanda.h"
#include "transport/transport_exceptions.h"

namespace talvex::transport {

// Compares with the ASCII digits, as QChar's own digit test also accepts those of other scripts.
// 123.456.789-09 gives 12345678909.
QString SomenteNumeros(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

// Takes bare digits only, so callers strip the mask first; the length test keeps the at() calls in
// range.
bool CPFValido(const QString& d) {
    if (d.size() != 11 || SomenteNumeros(d) != d)
        return false;
    const auto digito = [&d](int n) {
        // Weights fall from n + 1 to 2. For 12345678909 the first nine digits sum to 210, the
        // remainder by 11 is 1, and 11 - 1 = 10 becomes digit 0; the first ten sum to 255,
        // remainder 2, giving 9. Results of 10 and 11 both turn into 0.
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += (n + 1 - i) * d.at(i).digitValue();
        const int r = 11 - soma % 11;
        return r >= 10 ? 0 : r;
    };
    return digito(9) == d.at(9).digitValue() && digito(10) == d.at(10).digitValue();
}

// ---- shared register ---------------------------------------------------------------------------------

CadastroTransporte::CadastroTransporte(const talvex::registers::SessaoBanco& sessao, const QString& tabela,
                                       const QString& chave)
    : RegistroComLista(sessao), m_tabela(tabela), m_chave(chave) {
    nova(m_registro, m_dsRegistro, false);
    DSRegistro = m_dsRegistro.get();
    // PostgreSQL folds unquoted names to lower case, so the upper-case table name needs its
    // quotes. The table is not opened here; each derived constructor calls abrir.
    m_registro->UpdateTable = QLatin1Char('"') + tabela + QLatin1Char('"');
    m_registro->KeyFields = chave;
}

CadastroTransporte::~CadastroTransporte() = default;

// Reads the whole table afresh, which loses the current position; Salvar therefore notes the code
// before it and calls Localizar after. The commit ends the transaction the select began.
void CadastroTransporte::abrir() {
    TDBQuery& r = *m_registro;
    r.Close();
    r.SQL.SetText(QStringLiteral(R"(select * from public."%1" order by "%2")").arg(m_tabela, m_chave));
    r.Open();
    Conexao().Commit();
}

bool CadastroTransporte::Editando() const {
    const TDataSetState s = m_registro->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

int CadastroTransporte::Codigo() const {
    const TDBQuery& r = *m_registro;
    // A row being inserted has no code yet, and the 0 returned for it lets VerificarCPF compare it
    // with the drivers already stored.
    if (!r.Active() || r.IsEmpty() || r.State() == TDataSetState::dsInsert)
        return 0;
    const TField& c = r.FieldByName(m_chave);
    return c.IsNull() ? 0 : int(c.AsInteger());
}

void CadastroTransporte::Localizar(int codigo) {
    if (!Editando())
        m_registro->Locate(m_chave, codigo);
}

void CadastroTransporte::LocalizarDaConsulta() {
    const TDBQuery& c = Consulta();
    if (c.Active() && !c.IsEmpty())
        Localizar(int(c.FieldByName(m_chave).AsInteger()));
}

void CadastroTransporte::Incluir() {
    if (!Editando())
        m_registro->Append();
}

void CadastroTransporte::Alterar() {
    if (!Editando() && !m_registro->IsEmpty())
        m_registro->Edit();
}

void CadastroTransporte::Salvar() {
    if (!Editando())
        return;
    // Brings in what the controls still hold, so that validar sees the latest values. validar
    // stays outside the try: an invalid row raises without a rollback and remains open for
    // correction.
    m_registro->UpdateRecord();
    validar();
    TDBQuery& r = *m_registro;
    try {
        // The key of a new row comes back from the insert.
        r.Post();
        const int codigo = int(r.FieldByName(m_chave).AsInteger());
        Conexao().Commit();
        abrir();
        Localizar(codigo);
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
}

void CadastroTransporte::Cancelar() {
    if (Editando())
        m_registro->Cancel();
    // Runs with no edit open too, ending any transaction that reads have left.
    Conexao().Rollback();
}

void CadastroTransporte::Excluir() {
    excluirAtual(*m_registro);
}

// ---- drivers -----------------------------------------------------------------------------------------

CondutorDados::CondutorDados(const talvex::registers::SessaoBanco& sessao)
    : CadastroTransporte(sessao, QStringLiteral("CONDUTORES"), QStringLiteral("CODCONDUTOR")) {
    abrir();
}

void CondutorDados::Pesquisar(const QString& nome) {
    pesquisar(
        QStringLiteral(R"(select * From "CONDUTORES" Where Upper("NOME") Like Upper(:P1) Order By "NOME")"),
        nome, true);
}

void CondutorDados::PesquisarNomeOuCPF(const QString& texto, bool incidencia) {
    // One parameter serves both columns. The CPF is compared as stored, so 123.4 finds
    // 123.456.789-09 by its beginning.
    pesquisar(QStringLiteral(R"(select * From "CONDUTORES" Where (Upper("NOME") Like Upper(:P1) or )"
                             R"("CPF" like :P1) Order By "NOME")"),
              texto, incidencia);
}

// The duplicate test comes first, so a number that is both repeated and wrong is reported as
// repeated. Without digits the query is skipped and CPFValido refuses the empty text, which makes
// the CPF mandatory. The driver's own code is left out of the count, or saving driver 1 unchanged
// would find driver 1.
QString CondutorDados::VerificarCPF() {
    if (!Editando())
        return {};
    Registro().UpdateRecord();
    const QString digitos = SomenteNumeros(Registro().FieldByName(QStringLiteral("CPF")).AsString());
    // Compared by digits with the other drivers: a CPF stored with or without its mask is the same person.
    if (!digitos.isEmpty() &&
        Conexao()
                .ExecSQLScalar(QStringLiteral(R"(select count(*) from "CONDUTORES" where )") +
                                   talvex::registers::DigitosDaColuna(QStringLiteral(R"("CPF")")) +
                                   QStringLiteral(R"( = :cpf and "CODCONDUTOR" <> :cod)"),
                               {{QStringLiteral("cpf"), digitos}, {QStringLiteral("cod"), Codigo()}})
                .toInt() > 0)
        return QStringLiteral("Condutor já cadastrado!");
    if (!CPFValido(digitos))
        return QStringLiteral("CPF inválido!");
    return {};
}

void CondutorDados::validar() {
    if (talvex::registers::CampoVazio(Registro().FieldByName(QStringLiteral("NOME"))))
        throw ERegistroInvalido(QStringLiteral("Informe o Nome do Condutor!"), QStringLiteral("NOME"));
    const QString msg = VerificarCPF();
    if (!msg.isEmpty())
        throw ERegistroInvalido(msg, QStringLiteral("CPF"));
}

// ---- vehicles ----------------------------------------------------------------------------------------

VeiculoDados::VeiculoDados(const talvex::registers::SessaoBanco& sessao)
    : CadastroTransporte(sessao, QStringLiteral("VEICULOS"), QStringLiteral("CODVEICULO")) {
    abrir();
}

// Vehicle rows hold the chosen text itself, such as 'Cavalo Mecânico' in TP_ROD, so a changed
// spelling would no longer match rows already saved.
const QStringList& VeiculoDados::TiposRodado() {
    static const QStringList t{QStringLiteral("Não Aplicável"), QStringLiteral("Truck"),
                               QStringLiteral("Toco"),          QStringLiteral("Cavalo Mecânico"),
                               QStringLiteral("VAN"),           QStringLiteral("Utilitário"),
                               QStringLiteral("Outros")};
    return t;
}
const QStringList& VeiculoDados::TiposCarroceria() {
    static const QStringList t{QStringLiteral("Não Aplicável"),   QStringLiteral("Aberta"),
                               QStringLiteral("Fechada"),         QStringLiteral("Graneleira"),
                               QStringLiteral("Porta Container"), QStringLiteral("Sider")};
    return t;
}
const QStringList& VeiculoDados::TiposVeiculo() {
    static const QStringList t{QStringLiteral("Tração"), QStringLiteral("Reboque")};
    return t;
}
const QStringList& VeiculoDados::TiposPropriedade() {
    static const QStringList t{QStringLiteral("Próprio"), QStringLiteral("Terceiro")};
    return t;
}
const QStringList& VeiculoDados::TiposProprietario() {
    static const QStringList t{QStringLiteral("TAC Agregado"), QStringLiteral("TAC Independente"),
                               QStringLiteral("Outros")};
    return t;
}

void VeiculoDados::Pesquisar(const QString& placa) {
    const QString p = placa.trimmed();
    // Both statements carry :P1 because the same parameter is passed to either.
    const QString sql =
        p.isEmpty() ? QStringLiteral(R"(select * from public."VEICULOS" where :P1 = :P1 order by "PLACA")")
                    : QStringLiteral(R"(select * From "VEICULOS" Where "PLACA" = :P1 order by "PLACA")");
    // The exact plate: the pattern without a wildcard.
    Lista().Abrir(sql, {{QStringLiteral("P1"), p}});
    // A commit during an edit would end the transaction that edit is part of.
    if (!Editando())
        Conexao().Commit();
}

// An empty document is accepted, unlike the driver's CPF, and the CPF column also takes a CNPJ. As
// validar calls this too, the formatted number is in the record before Post even if the box was
// never left.
QString VeiculoDados::VerificarDocumento() {
    if (!Editando())
        return {};
    Registro().UpdateRecord();
    TField& cpf = Registro().FieldByName(QStringLiteral("CPF"));
    const talvex::registers::DocumentoCadastro d = talvex::registers::AnalisarDocumento(cpf.AsString());
    using talvex::registers::TipoDocumento;
    switch (d.Tipo) {
    case TipoDocumento::Vazio:
        return {};
    case TipoDocumento::TamanhoInvalido:
        return QStringLiteral("Informe CPF ou CNPJ válido");
    case TipoDocumento::Invalido:
        return QStringLiteral("CPF ou CNPJ inválido!");
    case TipoDocumento::CPF:
    case TipoDocumento::CNPJ:
        cpf.SetAsString(d.Formatado);
        return {};
    }
    return {};
}

void VeiculoDados::validar() {
    const auto vazio = [this](const char* c) {
        return talvex::registers::CampoVazio(Registro().FieldByName(QString::fromLatin1(c)));
    };
    static const struct {
        const char* coluna;
        const char* mensagem;
    } obrigatorios[] = {{"PLACA", "Informe a Placa!"},
                        {"UF", "Informe a UF!"},
                        {"TP_ROD", "Informe o Tipo de Rodado!"},
                        {"TP_CAR", "Informe o Tipo de Carroceria!"},
                        {"TIPO_VEICULO", "Informe o Tipo de Veículo!"},
                        {"TIPO_PROPRIEDADE", "Informe o Tipo de Propriedade!"}};
    // The first empty column raises, so the order of the table above decides which message the
    // user sees.
    for (const auto& o : obrigatorios)
        if (vazio(o.coluna))
            throw ERegistroInvalido(QString::fromUtf8(o.mensagem), QString::fromLatin1(o.coluna));
    // The numbers the manifest sends are required; an empty one would go as zero.
    static const struct {
        const char* coluna;
        const char* mensagem;
    } numeros[] = {{"TARA", "Informe a Tara KG!"},
                   {"CAP_KG", "Informe a Capacidade KG!"},
                   {"CAP_M3", "Informe a Capacidade M3!"}};
    // Tests for null alone, so a typed 0 is accepted.
    for (const auto& n : numeros)
        if (Registro().FieldByName(QString::fromLatin1(n.coluna)).IsNull())
            throw ERegistroInvalido(QString::fromUtf8(n.mensagem), QString::fromLatin1(n.coluna));
    const QString msg = VerificarDocumento();
    if (!msg.isEmpty())
        throw ERegistroInvalido(msg, QStringLiteral("CPF"));
    TField& placa = Registro().FieldByName(QStringLiteral("PLACA"));
    // Done after the checks and just before the post: ' abc-1d23 ' is stored as ABC-1D23, hyphen
    // kept, which is the form the exact search compares with.
    placa.SetAsString(placa.AsString().trimmed().toUpper());
}

} // namespace talvex::transport
