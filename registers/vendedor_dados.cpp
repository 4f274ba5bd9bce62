/*
 * Keeps a seller's record with the cities and customers tied to it, over the search list inherited
 * from RegistroComLista. AbrirVendedor loads one code and both lists; Incluir or Alterar starts an
 * edit, during which AdicionarCidades and AdicionarClientes insert their rows at once in the open
 * transaction. Salvar commits the record and those rows together and Cancelar rolls them back, so
 * nothing in between may commit on this connection.
 */
#include "registers/vendedor_dados.h"

#include "components/ruve_validador.h"
#include "data/controller_utils.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/escolha_destino.h"
#include "registers/registers_exceptions.h"

#include <QDateTime>
#include <QSet>
#include <variant>

namespace talvex::registers {

namespace {

// The one place the collector password is protected and read back.
TProtectBinding lugarSenhaColetor() {
    return TProtectBinding::Column(QStringLiteral("CADVEND"), QStringLiteral("SENHA_COLETOR"));
}
QString protegerSenhaColetor(const QString& clara) {
    return ProtectSetting(clara, lugarSenhaColetor());
}
QString lerSenhaColetor(const QString& guardada) {
    return UnprotectSetting(guardada, lugarSenhaColetor());
}

// Closing first lets the same query be reopened with another text. The values are bound after
// SetText because the parameters belong to the new statement.
void abrirLista(TDBQuery& q, const QString& sql, const QVariantMap& params = {}) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

} // namespace

// A year counts only once the birthday is reached: born on 15 June 2000, a person is 23 on 14 June
// 2024 and 24 a day later. Someone born on 29 February turns a year older on 1 March in common
// years. A birth date in the future gives a negative number, as an invalid one does, and Idade
// shows both as blank.
int IdadeEm(const QDate& nascimento, const QDate& hoje) {
    if (!nascimento.isValid())
        return -1;
    int anos = hoje.year() - nascimento.year();
    if (hoje.month() < nascimento.month() ||
        (hoje.month() == nascimento.month() && hoje.day() < nascimento.day()))
        --anos;
    return anos;
}

// An allowance of zero or less is ignored, never subtracted: 2000 with 300 gives 2300, 2000 with
// -50 stays 2000.
Currency TotalSalario(Currency salario, Currency insalubridade) {
    return insalubridade > Currency(0) ? salario + insalubridade : salario;
}

// INATIVO is not filtered here, so inactive sellers stay within reach of the register, unlike in
// ConsultaFuncionarioSQL.
QString ConsultaVendedorSQL(OrdemVendedor ordem) {
    return QStringLiteral(
               R"(select "CADVEND".* from "CADVEND" )"
               R"(where (Upper("CADVEND"."NOME") Like Upper(:P1) or )"
               R"(Upper("CADVEND"."TEL") Like Upper(:P1) or Upper("CADVEND"."RUA") Like Upper(:P1) or )"
               R"(Upper("CADVEND"."CPF") Like Upper(:P1)) )") +
           (ordem == OrdemVendedor::Nome ? QStringLiteral(R"(order by "CADVEND"."NOME")")
                                         : QStringLiteral(R"(order by "CADVEND"."RUA")")) +
           QStringLiteral(R"(, "CADVEND"."CODVEND")");
}

VendedorDados::VendedorDados(const SessaoBanco& s) : RegistroComLista(s) {
    Usuario = s.Usuario;
    nova(m_vendedor, m_dsVendedor, false);
    nova(m_cargos, m_dsCargos, true);
    nova(m_vendedores, m_dsVendedores, true);
    nova(m_cidades, m_dsCidades, true);
    nova(m_clientes, m_dsClientes, true);
    DSVendedor = m_dsVendedor.get();
    DSCargos = m_dsCargos.get();
    DSVendedores = m_dsVendedores.get();
    DSCidades = m_dsCidades.get();
    DSClientes = m_dsClientes.get();
    m_vendedor->UpdateTable = QStringLiteral(R"("CADVEND")");
    m_vendedor->KeyFields = QStringLiteral("CODVEND");
    abrirLista(*m_cargos, QStringLiteral(R"(select * from "CARGO" order by "DESCRICAO")"));
    abrirLista(*m_vendedores, QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME")"));
    // No seller is expected under -1, so this opens the record empty but with its fields, ready
    // for Incluir to append to.
    AbrirVendedor(-1);
    Conexao().Commit();
}

VendedorDados::~VendedorDados() = default;

TDBQuery& VendedorDados::Vendedor() const {
    return *m_vendedor;
}
TDBQuery& VendedorDados::Cargos() const {
    return *m_cargos;
}
TDBQuery& VendedorDados::Vendedores() const {
    return *m_vendedores;
}
TDBQuery& VendedorDados::CidadesVendedor() const {
    return *m_cidades;
}
TDBQuery& VendedorDados::ClientesVendedor() const {
    return *m_clientes;
}

void VendedorDados::Pesquisar(const QString& texto, bool incidencia, OrdemVendedor ordem) {
    pesquisar(ConsultaVendedorSQL(ordem), texto, incidencia);
}

void VendedorDados::AbrirVendedor(int codVend) {
    TDBQuery& v = *m_vendedor;
    abrirLista(v, QStringLiteral(R"(select * from "CADVEND" where "CODVEND" = :cod)"),
               {{QStringLiteral("cod"), codVend}});
    v.FieldByName(QStringLiteral("CODVEND")).DisplayFormat = QStringLiteral("000000");
    for (const char* c : {"SALARIO", "INSALUBRIDADE", "VALOR_HORA"})
        v.FieldByName(QString::fromLatin1(c)).DisplayFormat = QStringLiteral("R$ #,##0.00");
    for (const char* c : {"CARGA_HORARIA", "P_COMISSAO", "PERCENT_DESC"})
        v.FieldByName(QString::fromLatin1(c)).DisplayFormat = QStringLiteral("0.00");
    // Both lists take their code from CodigoVendedor and so must be loaded after the record. When
    // the code had no row they are opened with 0.
    CarregarCidades();
    CarregarClientes();
}

void VendedorDados::CarregarCidades() {
    abrirLista(*m_cidades,
               QStringLiteral(R"(select i.*, c."DESCRICAO", c."UF" from "ITEM_CIDADE_VEND" i )"
                              R"(left outer join "CADCIDADE" c on c."CODCIDADE" = i."CODCIDADE" )"
                              R"(where i."CODVEND" = :codVend order by c."DESCRICAO", i."CODCIDADE")"),
               {{QStringLiteral("codVend"), CodigoVendedor()}});
}

void VendedorDados::CarregarClientes() {
    abrirLista(*m_clientes,
               QStringLiteral(R"(select * from "ITEM_CLIENTE_VEND" where "CODVEND" = :codVend )"
                              R"(order by "NOME_CLIENTE", "ID_ITEM_CLIENTE_VEND")"),
               {{QStringLiteral("codVend"), CodigoVendedor()}});
}

void VendedorDados::LocalizarDaConsulta() {
    const TDBQuery& c = Consulta();
    if (!c.Active() || c.IsEmpty() || Editando())
        return;
    AbrirVendedor(c.FieldByName(QStringLiteral("CODVEND")).AsInteger());
}

// An empty set still has a code while a new seller is being inserted, so it yields 0 only in the
// browse state. A null code also gives 0, which AdicionarCidades and AdicionarClientes take as no
// seller.
int VendedorDados::CodigoVendedor() const {
    const TDBQuery& v = *m_vendedor;
    if (!v.Active() || (v.IsEmpty() && v.State() == TDataSetState::dsBrowse))
        return 0;
    const TField& c = v.FieldByName(QStringLiteral("CODVEND"));
    return c.IsNull() ? 0 : c.AsInteger();
}

bool VendedorDados::Editando() const {
    const TDataSetState s = m_vendedor->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

void VendedorDados::Incluir() {
    if (Editando())
        return;
    TDBQuery& v = *m_vendedor;
    // The code is drawn before Append, so a failure here leaves no half-started insertion. Having
    // it from the start lets cities and customers be tied to a seller not yet posted. A cancelled
    // insertion can leave a gap in the codes.
    const qint64 codigo = Conexao().NextSequenceValue(QStringLiteral("cadvend_sequence"));
    v.Append();
    v.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(codigo);
    v.FieldByName(QStringLiteral("INATIVO")).SetAsBoolean(false);
    v.FieldByName(QStringLiteral("COMPARTILHAR_RECEBIMENTO")).SetAsString(QStringLiteral("Somente eu"));
    CarregarCidades();
    CarregarClientes();
}

void VendedorDados::Alterar() {
    TDBQuery& v = *m_vendedor;
    if (!Editando() && v.Active() && !v.IsEmpty())
        v.Edit();
}

// Compares digits with digits, so punctuation in the stored number does not hide a match. The
// current code is left out, or a seller being altered would collide with its own row. Inactive
// sellers count too.
bool VendedorDados::documentoDuplicado(const QString& digitos) {
    return Conexao()
               .ExecSQLScalar(QStringLiteral(R"(select count(*) from "CADVEND" where )") +
                                  DigitosDaColuna(QStringLiteral(R"("CADVEND"."CPF")")) +
                                  QStringLiteral(R"( = :doc and "CODVEND" <> :cod)"),
                              {{QStringLiteral("doc"), digitos}, {QStringLiteral("cod"), CodigoVendedor()}})
               .toInt() > 0;
}

void VendedorDados::Salvar() {
    TDBQuery& v = *m_vendedor;
    if (!Editando())
        return;
    // Brings what is still being typed in the boxes into the record, so the checks below see it.
    // They throw before the try block, which leaves the edit open for correction.
    v.UpdateRecord();
    const auto campo = [&](const char* n) -> TField& { return v.FieldByName(QString::fromLatin1(n)); };
    if (CampoVazio(campo("NOME")))
        throw EPessoaInvalida(QStringLiteral("Informe o Nome!"), QStringLiteral("NOME"));
    // The document is checked again, by its digits: a refused one left in the box is never saved.
    const DocumentoCadastro doc = AnalisarDocumento(campo("CPF").AsString());
    if (doc.Tipo == TipoDocumento::TamanhoInvalido)
        throw EPessoaInvalida(QStringLiteral("Informe CPF ou CNPJ válido"), QStringLiteral("CPF"));
    if (doc.Tipo != TipoDocumento::Vazio) {
        // The duplicate check comes before the check for an invalid number, so a document that
        // fails both is reported as already registered. An empty document skips this block and may
        // be saved.
        if (documentoDuplicado(doc.Digitos))
            throw EPessoaInvalida(QStringLiteral("CPF já cadastrado!"), QStringLiteral("CPF"));
        if (doc.Tipo == TipoDocumento::Invalido)
            throw EPessoaInvalida(QStringLiteral("CPF ou CNPJ inválido!"), QStringLiteral("CPF"));
        if (doc.Tipo == TipoDocumento::CNPJ) {
            // For a CNPJ the RG field is checked together with the UF, and a non-empty reply is
            // itself the message for the operator.
            const QString ie = TRUVeValidador::ValidarIE(campo("RG").AsString(), campo("UF").AsString());
            if (!ie.isEmpty())
                throw EPessoaInvalida(ie, QStringLiteral("RG"));
        }
        campo("CPF").SetAsString(doc.Formatado);
    }
    try {
        campo("OPERADOR").SetAsString(Usuario.left(40));
        campo("DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
        // The code is kept aside so that the same seller can be reopened after the commit, when
        // the seller list is read again too because a name may be new or changed.
        const int codigo = campo("CODVEND").AsInteger();
        v.Post();
        // The seller with the cities and customers added during the edit, in one commit.
        Conexao().Commit();
        AbrirVendedor(codigo);
        abrirLista(*m_vendedores,
                   QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME")"));
    } catch (...) {
        // Also undoes the cities and customers inserted during the edit, since they belong to the
        // same transaction.
        Conexao().Rollback();
        throw;
    }
}

void VendedorDados::Cancelar() {
    // Read before Cancel, which ends the insert state. A cancelled insertion has no row to return
    // to, so the empty record is opened; after an alteration the seller stays and just the lists
    // are reloaded, to drop the rows undone by the rollback.
    const bool novo = m_vendedor->State() == TDataSetState::dsInsert;
    if (Editando())
        m_vendedor->Cancel();
    Conexao().Rollback();
    if (novo)
        AbrirVendedor(-1);
    else {
        CarregarCidades();
        CarregarClientes();
    }
}

void VendedorDados::Excluir() {
    if (!excluirAtual(*m_vendedor))
        return;
    CarregarCidades();
    CarregarClientes();
}

bool VendedorDados::IrParaCodigo(const QString& texto) {
    return irParaCodigo(texto, QStringLiteral("CADVEND"), QStringLiteral("CODVEND"),
                        [this](int codigo) { AbrirVendedor(codigo); });
}

// Checks the document during the edit and reports through messages instead of exceptions, so the
// edit goes on. An accepted number is written back formatted, as Salvar does later; an empty one
// passes without a message.
VerificacaoDocumentoVendedor VendedorDados::VerificarDocumento() {
    VerificacaoDocumentoVendedor r;
    if (!Editando())
        return r;
    m_vendedor->UpdateRecord();
    TField& cpf = m_vendedor->FieldByName(QStringLiteral("CPF"));
    const DocumentoCadastro doc = AnalisarDocumento(cpf.AsString());
    switch (doc.Tipo) {
    case TipoDocumento::Vazio:
        return r;
    case TipoDocumento::TamanhoInvalido:
        r.Mensagens << QStringLiteral("Informe CPF ou CNPJ válido");
        r.Foco = QStringLiteral("CPF");
        return r;
    case TipoDocumento::Invalido:
        r.Mensagens << QStringLiteral("CPF ou CNPJ inválido!");
        r.Foco = QStringLiteral("RG");
        break;
    case TipoDocumento::CPF:
    case TipoDocumento::CNPJ:
        cpf.SetAsString(doc.Formatado);
        break;
    }
    // An invalid number reaches this check as well, so one document can bring two messages, and
    // the duplicate then decides the focus.
    if (documentoDuplicado(doc.Digitos)) {
        r.Mensagens << QStringLiteral("CPF já cadastrado!");
        r.Foco = QStringLiteral("CPF");
    }
    return r;
}

bool VendedorDados::PreencherCEP() {
    if (!Editando())
        return false;
    TDBQuery& v = *m_vendedor;
    v.UpdateRecord();
    const auto campo = [&](const char* n) -> TField& { return v.FieldByName(QString::fromLatin1(n)); };
    if (CampoVazio(campo("CEP")))
        return false;
    const QMap<QString, QString> e = TControllerUtils().ConsultarCEP(campo("CEP").AsString(), URLServicoCEP);
    if (e.isEmpty())
        return false;
    // An empty reply has already left the address as it was. From here all four fields are
    // overwritten, and a key absent from the reply gives an empty text. RUA is cut to 80
    // characters, BAIRRO and CIDADE to 40.
    campo("RUA").SetAsString(e.value(QStringLiteral("logradouro")).trimmed().left(80));
    campo("BAIRRO").SetAsString(e.value(QStringLiteral("bairro")).left(40));
    campo("CIDADE").SetAsString(e.value(QStringLiteral("cidade")).left(40));
    campo("UF").SetAsString(e.value(QStringLiteral("uf")));
    return true;
}

QString VendedorDados::Idade() const {
    const TDBQuery& v = *m_vendedor;
    if (!v.Active() || (v.IsEmpty() && !Editando()))
        return {};
    const TField& n = v.FieldByName(QStringLiteral("DATA_NASC"));
    const int idade = n.IsNull() ? -1 : IdadeEm(n.AsDate(), QDate::currentDate());
    return idade < 0 ? QString() : QString::number(idade);
}

Currency VendedorDados::TotalSalarioAtual() const {
    const TDBQuery& v = *m_vendedor;
    if (!v.Active() || (v.IsEmpty() && !Editando()))
        return Currency(0);
    return TotalSalario(v.FieldByName(QStringLiteral("SALARIO")).AsCurrency(),
                        v.FieldByName(QStringLiteral("INSALUBRIDADE")).AsCurrency());
}

QString VendedorDados::SenhaColetor() const {
    const TDBQuery& v = *m_vendedor;
    if (!v.Active() || (v.IsEmpty() && !Editando()))
        return {};
    const TField& f = v.FieldByName(QStringLiteral("SENHA_COLETOR"));
    return f.IsNull() ? QString() : lerSenhaColetor(f.AsString());
}

// Comparing with the current password in clear form keeps an unchanged box from rewriting the
// field. An empty password is stored as null, which SenhaColetor reads back as empty.
void VendedorDados::DefinirSenhaColetor(const QString& clara) {
    if (!Editando() || clara == SenhaColetor())
        return;
    TField& f = m_vendedor->FieldByName(QStringLiteral("SENHA_COLETOR"));
    if (clara.isEmpty())
        f.Clear();
    else
        f.SetAsString(protegerSenhaColetor(clara));
}

// Returns how many cities were really added. Codes already tied to the seller or repeated in the
// argument are skipped: with 7 present, the codes 5, 7, 5 insert one row and return 1. The rows
// stay uncommitted until Salvar.
int VendedorDados::AdicionarCidades(const QList<int>& codigos) {
    const int vend = CodigoVendedor();
    if (!Editando() || vend <= 0)
        return 0;
    // A name still being typed must reach the record first, because it is copied into the rows
    // below.
    m_vendedor->UpdateRecord();
    QSet<int> ja;
    for (int i = 0; i < m_cidades->RecordCount(); ++i)
        ja.insert(m_cidades->ValueAt(i, QStringLiteral("CODCIDADE")).toInt());
    const QString nome = m_vendedor->FieldByName(QStringLiteral("NOME")).AsString();
    int n = 0;
    for (int cod : codigos) {
        if (ja.contains(cod))
            continue;
        Conexao().ExecSQL(
            QStringLiteral(R"(insert into "ITEM_CIDADE_VEND" ("CODCIDADE", "CODVEND", "NOME_VENDEDOR") )"
                           R"(values (:cidade, :vend, :nome))"),
            {{QStringLiteral("cidade"), cod},
             {QStringLiteral("vend"), vend},
             {QStringLiteral("nome"), nome.left(100)}});
        ja.insert(cod);
        ++n;
    }
    CarregarCidades();
    return n;
}

// Works as AdicionarCidades does, with the name and document taken from the chosen customers, so
// the record need not be updated first. The copies are cut to 100 and 18 characters.
int VendedorDados::AdicionarClientes(const QList<ClienteEscolhido>& clientes) {
    const int vend = CodigoVendedor();
    if (!Editando() || vend <= 0)
        return 0;
    QSet<int> ja;
    for (int i = 0; i < m_clientes->RecordCount(); ++i)
        ja.insert(m_clientes->ValueAt(i, QStringLiteral("CODCLI")).toInt());
    int n = 0;
    for (const ClienteEscolhido& c : clientes) {
        if (ja.contains(c.CodCli))
            continue;
        Conexao().ExecSQL(
            QStringLiteral(
                R"(insert into "ITEM_CLIENTE_VEND" ("CODVEND", "CODCLI", "NOME_CLIENTE", "CPF_CNPJ") )"
                R"(values (:vend, :cli, :nome, :cpf))"),
            {{QStringLiteral("vend"), vend},
             {QStringLiteral("cli"), c.CodCli},
             {QStringLiteral("nome"), c.RazaoSocial.left(100)},
             {QStringLiteral("cpf"), c.CPF.left(18)}});
        ja.insert(c.CodCli);
        ++n;
    }
    // Reloading shows the new rows in the list and gives the next call the full set of customers
    // to compare with.
    CarregarClientes();
    return n;
}

} // namespace talvex::registers
