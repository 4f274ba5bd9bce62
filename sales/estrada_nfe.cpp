/*
 * Takes selected sales through their electronic fiscal document (NF-e or NFC-e): numbering,
 * filling, sending, storing the answer, querying, printing and mailing. CriarEnviar walks the
 * selection and hands one sale at a time to emitirSaida; whatever the authority answers goes
 * through GravarRetorno to GravarColunasSaida, which also applies the stock and instalment effects
 * of a status change in the same transaction. The methods share the current row of the Saidas
 * dataset and the first document held by the component, so a sale must be loaded with
 * CarregarSaida before the methods that act on "the current sale". FModeloDF decides which
 * columns, folder and rules apply, and ConfigurarEmissaoDF prepares the component and the mail
 * settings for it.
 */
#include "sales/estrada_nfe.h"

#include "data/utils.h"
#include "finance/boleto_email.h"
#include "finance/dao_recebimentos.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscaltables/dao_fiscal.h"
#include "host/familia_nfe.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/dao_produto.h"
#include "sales/dao_item_saidas.h"
#include "sales/dao_saidas.h"
#include "sales/estrada_nfe_numeracao.h"
#include "sales/modelo_fiscal_nfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <exception>

using RUVeNFeConversao::TDFeModeloDF;

namespace talvex::sales {

namespace {

// Keeps the digits in their order and drops the rest, so a key stored as "NFe" plus 44 digits
// comes back as the 44 digits alone. Text without digits gives an empty string.
QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// ERUVeException hands over its text as a QString; other exceptions only have the bytes of what(),
// read here as UTF-8. The pointer form of dynamic_cast yields null on a mismatch instead of
// throwing.
QString textoErro(const std::exception& e) {
    if (const auto* r = dynamic_cast<const ERUVeException*>(&e))
        return r->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

// The initialisers follow one order in both tables: number, key, status code, reason, date,
// protocol, folder name. A swap in one of them would write answers to the wrong column without a
// compile error. Any model other than moNFCe gets the NF-e names, and the static tables keep the
// returned reference valid after the call.
const ColunasDF& ColunasDoModelo(TDFeModeloDF modelo) {
    static const ColunasDF nfe{
        QStringLiteral("NF"),        QStringLiteral("CHAVE"),         QStringLiteral("STATUS_COD_ENV"),
        QStringLiteral("STATUS_NF"), QStringLiteral("DATA_NF_RECTO"), QStringLiteral("NF_PROT"),
        QStringLiteral("NFe")};
    static const ColunasDF nfce{QStringLiteral("N_CFE"),      QStringLiteral("CHAVE_CFE"),
                                QStringLiteral("C_STAT_CFE"), QStringLiteral("X_MOTIVO_CFE"),
                                QStringLiteral("DATA_CFE"),   QStringLiteral("NFCE_PROT"),
                                QStringLiteral("NFCe")};
    return modelo == TDFeModeloDF::moNFCe ? nfce : nfe;
}

// Compares text because the status is read from the sale as a string; blanks around the code are
// ignored and an empty status is not authorised.
bool StatusAutorizado(const QString& status) {
    const QString s = status.trimmed();
    return s == QLatin1String("100") || s == QLatin1String("150");
}

// Only these two codes count as cancelled once stored. GravarRetorno turns the other cancellation
// codes of a query into 101 so that this test recognises them.
bool StatusCancelado(const QString& status) {
    const QString s = status.trimmed();
    return s == QLatin1String("101") || s == QLatin1String("155");
}

namespace {
// A stored 128 (an event batch processed, the document itself unchanged) stands for an authorised document.
bool emVigor(const QString& status) {
    // Meant for the status a sale had before. A new status of 128 triggers no stock movement,
    // while a sale going from 128 to 101 is still given its stock back, and one going from 128 to
    // 100 is not moved twice.
    return StatusAutorizado(status) || status.trimmed() == QLatin1String("128");
}
} // namespace

DadosEstradaNFe::DadosEstradaNFe() = default;
DadosEstradaNFe::DadosEstradaNFe(DadosEstradaNFe&&) noexcept = default;
DadosEstradaNFe::~DadosEstradaNFe() = default;

// Datasets, ini and connection are borrowed as plain pointers and must outlive the result; the
// DAOs built on them are owned by it. Several DAOs share the work queries ZQuery and ZQUpdate, so
// the result one of them leaves open there does not survive another's use of the same query.
DadosEstradaNFe DadosEstradaNFe::Das(const ConsultasNFe& c, const talvex::host::FamiliaNFe& nfe) {
    DadosEstradaNFe d;
    d.Ini = c.Ini;
    d.Saidas = c.ZQSaidas;
    d.ItensVenda = c.ZQItemVenda;
    d.Pessoa = c.ZQPessoa;
    d.Fornecedor = c.ZQFornecedor;
    d.PessoaIndIntermed = c.ZQPessoaIndIntermed;
    d.Empresa = c.ZQEmpresa;
    const talvex::host::FamiliaNFe* familia = &nfe;
    // Reads EmitCRT at each call, so a tax regime changed after this point is seen. The family
    // object must therefore live as long as the closure.
    d.RegimeEmitente = [familia] { return familia->EmitCRT; };
    TCustomIniFile* ini = c.Ini;
    const TDataSet* empresa = c.ZQEmpresa;
    // The context is also built anew at each call, from the company row current at that moment.
    // Both pointers are dereferenced there, so ini and company dataset must exist by then.
    d.Contexto = [ini, empresa] { return talvex::host::ContextoDe(*ini, *empresa); };
    d.FiscalNFe = std::make_unique<TModeloFiscalNFe>(DadosFiscalNFe::Das(c, nfe));
    TDBConnection* conexao = c.ZConnectionDB;
    d.SaidaDAO = std::make_unique<TModeloDAOSaida>(
        talvex::sales::ConsultasSaida{conexao, c.ZQSaidas, c.ZQUpdate, c.ZQuery, c.ZQuery2});
    d.ItemSaidasDAO =
        std::make_unique<TModeloDAOItemSaidas>(talvex::sales::ConsultasItemSaidas{c.ZQItemVenda, c.ZQuery});
    d.PessoaDAO = std::make_unique<TModeloDAOPessoa>(
        talvex::registers::ConsultasPessoa{conexao, c.ZQPessoa, c.ZQPessoaIndIntermed, c.ZQUpdate, c.ZQuery});
    d.FornecedorDAO = std::make_unique<TModeloDAOFornecedor>(*c.ZQFornecedor);
    d.RecebimentosDAO = std::make_unique<TModeloDAORecebimentos>(
        talvex::finance::ConsultasRecebimentos{c.Ini, conexao, c.ZQRecebimentos, c.ZQuery});
    d.ProdutoDAO = std::make_unique<TModeloDAOProduto>(c.Produtos());
    d.ParamNFDAO = std::make_unique<TModeloDAOParamNF>(*c.ZQParamNF, *c.ZQuery);
    return d;
}

// The DAOs are moved out of dados into members of their own, which leaves the pointers inside
// dados null: use the members from here on. Members are initialised in declaration order, so dados
// has to stay declared ahead of those taken from it.
EstradaNFe::EstradaNFe(DadosEstradaNFe dadosEstrada, talvex::host::ComponentHost& hostComponentes)
    : dados(std::move(dadosEstrada)), componentes(hostComponentes),
      nfeHost(hostComponentes.Familia<talvex::host::FamiliaNFe>()), FModeloDF(TDFeModeloDF::moNFe),
      fiscalNFe(std::move(dados.FiscalNFe)), saidaDAO(std::move(dados.SaidaDAO)),
      itemSaidasDAO(std::move(dados.ItemSaidasDAO)), pessoaDAO(std::move(dados.PessoaDAO)),
      fornecedorDAO(std::move(dados.FornecedorDAO)), recebimentosDAO(std::move(dados.RecebimentosDAO)),
      paramNFDAO(std::move(dados.ParamNFDAO)), produtoDAO(std::move(dados.ProdutoDAO)) {}

EstradaNFe::~EstradaNFe() = default;

TRUVeNFe& EstradaNFe::Componente() {
    return *nfeHost.RUVeNFe;
}

TDBConnection& EstradaNFe::Conexao() const {
    return *dados.Saidas->Connection();
}

const ColunasDF& EstradaNFe::Colunas() const {
    return ColunasDoModelo(FModeloDF);
}

// Digits of the company's CPF column, or an empty string while the company dataset is closed or
// has no row. The result ends the names of the per-company ini keys, such as "Assunto_" plus the
// digits.
QString EstradaNFe::cnpjEmpresa() const {
    const TDBQuery& e = *dados.Empresa;
    return e.Active() && !e.IsEmpty()
               ? talvex::text::onlyDigits(e.FieldByName(QStringLiteral("CPF")).AsString())
               : QString();
}

// A missing column, a null and a blank text all come back as an empty string, so callers can test
// isEmpty() for "nothing recorded" whichever of the three it is.
QString EstradaNFe::valorSaida(const QString& coluna) const {
    const TField* f = dados.Saidas->FindField(coluna);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Depends on FModeloDF: the same sale has one status as NF-e and another as NFC-e, each in its own
// column.
QString EstradaNFe::statusAtual() const {
    return valorSaida(Colunas().status);
}

int EstradaNFe::codVendaAtual() const {
    return dados.Saidas->FieldByName(QStringLiteral("CODVENDA")).AsInteger();
}

// Off unless the ini turns it on for this company; without an ini file the accounting stock is not
// moved.
bool EstradaNFe::estoqueContabil() const {
    return dados.Ini && dados.Ini->ReadBool(QStringLiteral("Geral"),
                                            QStringLiteral("EstoqueContabil_") + cnpjEmpresa(), false);
}

// The component is set up first and the saving switch forced afterwards, as the setup would
// otherwise have the last word on it. The mail fields are emptied before the ini is read, so
// without an ini no subject or message of an earlier setup stays behind.
void EstradaNFe::ConfigurarEmissaoDF() {
    talvex::host::ConfigurarNFe(componentes, dados.Contexto(), FModeloDF);
    manterConfiguracaoDaEstrada();
    const QString cnpj = cnpjEmpresa();
    const QString email = QStringLiteral("Email");
    FOAuthEmail = false;
    AssuntoEmail.clear();
    MensagemEmail.clear();
    if (dados.Ini) {
        // Any provider's authorisation kept for the origin sends the mail through OAuth2.
        FOAuthEmail = !talvex::finance::LerTokenOAuth(*dados.Ini, email).isEmpty();
        AssuntoEmail = dados.Ini->ReadString(email, QStringLiteral("Assunto_") + cnpj, QString());
        MensagemEmail = dados.Ini->ReadMemo(email, QStringLiteral("Mensagem_") + cnpj);
    }
}

// Called again at the start of CriarEnviar and Consultar, because the component is shared and may
// have been set up for the other model since. With the model already right, only the saving switch
// is set again.
void EstradaNFe::manterConfiguracaoDaEstrada() {
    if (!nfeHost.RUVeNFe)
        return;
    TConfiguracoesNFe& c = nfeHost.RUVeNFe->Configuracoes();
    // Set up for the other model (a settings save sets up the NF-e): the whole setup for this one.
    if (c.Geral().ModeloDF() != FModeloDF) {
        talvex::host::ConfigurarNFe(componentes, dados.Contexto(), FModeloDF);
    }
    // Every document the road issues stays on disk: the DANFE, the queries and the events read it back, and
    // the shop must keep it. The company register's "Salvar Arquivos em Pastas Separadas" writes the key the
    // component reads as its saving switch, off unless ticked; it must not make an authorised NF-e vanish.
    c.Arquivos().Salvar = true;
}

// Replaces the current row of Saidas, on which valorSaida, statusAtual and codVendaAtual depend.
// False means no such sale, and the row then holds nothing to read.
bool EstradaNFe::CarregarSaida(const QString& codVenda) {
    saidaDAO->Consultar(QStringLiteral("CODVENDA"), codVenda, QStringLiteral("*"), QString());
    return !dados.Saidas->IsEmpty();
}

// Brings customer, intermediary, carrier, instalments, city, items and fiscal parameters in line
// with the current sale. CarregarSaida must have succeeded first, since each lookup starts from a
// code in that row.
void EstradaNFe::CarregarDadosSaida() {
    TDBQuery& s = *dados.Saidas;
    pessoaDAO->ConsultarPorID(s.FieldByName(QStringLiteral("CODCLI")).AsInteger());
    // Closed before the test, so a sale without an intermediary does not show the one of the sale
    // handled before it. The carrier below is treated alike.
    dados.PessoaIndIntermed->Close();
    if (!valorSaida(QStringLiteral("CODINDINTERMED")).isEmpty())
        pessoaDAO->ConsultarPorIDIndIntermed(s.FieldByName(QStringLiteral("CODINDINTERMED")).AsInteger());
    dados.Fornecedor->Close();
    if (!valorSaida(QStringLiteral("CODTRANSP")).isEmpty())
        fornecedorDAO->ConsultarPorID(s.FieldByName(QStringLiteral("CODTRANSP")).AsInteger());
    const QString codVenda = QString::number(codVendaAtual());
    recebimentosDAO->ConsultarPorID(QString(), codVenda);
    const QString cidade = valorSaida(QStringLiteral("CODCIDADE"));
    fiscalNFe->CidadeDAO().ConsultarPorID(cidade.toInt());
    // The first two digits of a city code are its state: "3550308" gives 35, whose interstate rate
    // is looked up. A code shorter than two characters gives a rate of 0.
    const double aliquota =
        cidade.size() >= 2 ? TUtils().ObterAliquotaInterestadual(cidade.left(2).toInt()) : 0.0;
    // QString::number writes the rate with a decimal point whatever the locale of the machine.
    itemSaidasDAO->ConsultarIDSaida(codVenda, ColOrdenacaoItensVenda, QString::number(aliquota));
    paramNFDAO->Consultar();
}

// Gathers every problem before showing them in one message, so the operator can mend them in a
// single pass. The returned text is empty when the sale may go on; as the message has been shown
// here, emitirSaida only has to stop.
QString EstradaNFe::ValidarSaida() {
    QString r;
    const auto linha = [&r](const QString& texto) { r += texto + QLatin1Char('\r'); };
    TDBQuery& itens = *dados.ItensVenda;
    // A column absent from the dataset counts as empty, so a field the query does not bring is
    // reported like one left blank.
    const auto vazio = [](const TDataSet& d, const char* campo) {
        const TField* f = d.FindField(QString::fromLatin1(campo));
        return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
    };
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString desc =
            itens.FieldByName(QStringLiteral("DESC_ITEM")).AsString().trimmed() + QLatin1Char('!');
        if (vazio(itens, "NUMCFOP"))
            linha(QStringLiteral("Cadastre o CFOP do item ") + desc);
        if (vazio(itens, "SIT_TRIB"))
            linha(QStringLiteral("Cadastre o CSOSN/CST ICMS do item ") + desc);
        if (vazio(itens, "NCM_ITEM"))
            linha(QStringLiteral("Cadastre o NCM do item ") + desc);
        if (vazio(itens, "UNIDADE"))
            linha(QStringLiteral("Cadastre a Unidade do item ") + desc);
    }
    TDBQuery& cli = *dados.Pessoa;
    if (cli.IsEmpty() || vazio(cli, "RAZAOSOC"))
        linha(QStringLiteral("Cadastre o Nome do cliente!"));
    // The address is demanded for an NF-e only; an NFC-e passes with just the customer's name. An
    // empty customer dataset has been reported above and is not examined field by field.
    if (FModeloDF == TDFeModeloDF::moNFe && !cli.IsEmpty()) {
        const TField* pais = cli.FindField(QStringLiteral("PAISES_BACEN"));
        // A customer without a country, or with no such column, is taken as Brazilian and needs
        // CPF/CNPJ, district and CEP. A foreign one is excused from those three but still needs
        // street, number and city.
        const bool brasil = !pais || pais->IsNull() || pais->AsInteger() == 1058;
        if (brasil && vazio(cli, "CPF"))
            linha(QStringLiteral("Cadastre o CPF/CNPJ do cliente!"));
        if (vazio(cli, "RUA"))
            linha(QStringLiteral("Cadastre o Logradouro do cliente!"));
        if (vazio(cli, "NUMERO"))
            linha(QStringLiteral("Cadastre o Número do Logradouro do cliente!"));
        if (brasil && vazio(cli, "BAIRRO"))
            linha(QStringLiteral("Cadastre o Bairro do cliente!"));
        if (brasil && vazio(cli, "CEP"))
            linha(QStringLiteral("Cadastre o CEP do cliente!"));
        if (vazio(cli, "CODCIDADE"))
            linha(QStringLiteral("Cadastre a Cidade do cliente!"));
    }
    const QString emitente = valorSaida(QStringLiteral("NOME_EMPRESA"));
    const QString logada = dados.Empresa->IsEmpty()
                               ? QString()
                               : dados.Empresa->FieldByName(QStringLiteral("CPF")).AsString().trimmed();
    // Plain text comparison, so the two must agree in punctuation too. A sale without an issuer
    // passes; with no company row, logada is empty and any recorded issuer is reported.
    if (!emitente.isEmpty() && emitente != logada)
        linha(QStringLiteral("CNPJ Emitente difere do CNPJ da empresa que efetuou o login!"));
    if (!r.isEmpty())
        MessageDlg(r, mtWarning, {mbOK}, 0);
    return r;
}

// A sale that already has a number keeps it, so a repeated attempt goes out under the same one.
// After the draw the sale is read again, because the dataset still holds the row as it was before.
void EstradaNFe::NumerarNFe() {
    if (!valorSaida(QStringLiteral("NF")).isEmpty())
        return;
    const QString logada = dados.Empresa->IsEmpty()
                               ? QString()
                               : dados.Empresa->FieldByName(QStringLiteral("CPF")).AsString().trimmed();
    const int cod = codVendaAtual();
    SortearNumeroDF(*dados.Saidas->Connection(), TDFeModeloDF::moNFe, cod, logada);
    CarregarSaida(QString::number(cod));
    recebimentosDAO->ConsultarPorID(QString(), QString::number(cod));
}

// Same rule on the NFC-e number column. The instalments are not reloaded here; emitirSaida calls
// CarregarDadosSaida after either numbering.
void EstradaNFe::NumerarNFCe() {
    if (!valorSaida(QStringLiteral("N_CFE")).isEmpty())
        return;
    const int cod = codVendaAtual();
    SortearNumeroDF(*dados.Saidas->Connection(), TDFeModeloDF::moNFCe, cod, QString());
    CarregarSaida(QString::number(cod));
}

// ---- answers and their effects ----

void EstradaNFe::GravarColunasSaida(const QVariantMap& colunas) {
    // Column names cannot be bound as SQL parameters and are pasted into the statement, so each
    // must match this identifier pattern; the values themselves are bound. A name such as NF_PROT
    // passes, one with a quote or a space raises before any statement runs.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    TDBConnection& con = *dados.Saidas->Connection();
    const int cod = codVendaAtual();
    QStringList atribuicoes;
    QVariantMap p{{QStringLiteral("cod"), cod}};
    int i = 0;
    // The same counter names the placeholder and its parameter, so they stay paired. A map with
    // CHAVE and NF_PROT, walked in key order, gives "CHAVE" = :v0, "NF_PROT" = :v1, with the
    // values under v0 and v1.
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i) {
        if (!nome.match(it.key()).hasMatch())
            throw ERUVeException(QStringLiteral("Coluna inválida: ") + it.key());
        atribuicoes << QStringLiteral(R"("%1" = :v%2)").arg(it.key()).arg(i);
        p.insert(QStringLiteral("v%1").arg(i), it.value());
    }
    try {
        // The sale row is locked first, so that two stores of the same sale see each other's status.
        const QVariant anterior = con.ExecSQLScalar(
            QStringLiteral(R"(select "%1" from "VENDAS" where "CODVENDA" = :cod for update)")
                .arg(Colunas().status),
            {{QStringLiteral("cod"), cod}});
        if (!atribuicoes.isEmpty())
            con.ExecSQL(QStringLiteral(R"(update "VENDAS" set %1 where "CODVENDA" = :cod)")
                            .arg(atribuicoes.join(QStringLiteral(", "))),
                        p);
        // Read back from the table because the map need not contain the status column. In that
        // case old and new status are equal and aplicarEfeitos does nothing.
        const QVariant novo = con.ExecSQLScalar(
            QStringLiteral(R"(select "%1" from "VENDAS" where "CODVENDA" = :cod)").arg(Colunas().status),
            {{QStringLiteral("cod"), cod}});
        // Runs before the commit, so status, stock and instalments are stored together or not at
        // all.
        aplicarEfeitos(anterior.isNull() ? QString() : anterior.toString(),
                       novo.isNull() ? QString() : novo.toString());
        con.Commit();
    } catch (...) {
        // After undoing the write the sale is read again, so the dataset shows what is really
        // stored, and the caller still receives the original exception.
        con.Rollback();
        CarregarSaida(QString::number(cod));
        throw;
    }
    CarregarSaida(QString::number(cod));
}

// Acts on the change of status, not on the status itself, so storing the same answer twice moves
// nothing twice. From empty to 100 the accounting stock moves; from 100 to 101 it is undone; from
// 100 to 100, or from empty to 101, nothing happens. It does not commit: GravarColunasSaida owns
// the transaction.
void EstradaNFe::aplicarEfeitos(const QString& anterior, const QString& novo) {
    const bool contabil = estoqueContabil();
    // Any value other than "Saída", a blank included, is treated as an incoming document, which
    // reverses the direction of the stock.
    const bool saida = valorSaida(QStringLiteral("ENTRADA_SAIDA")) == QStringLiteral("Saída");
    // The physical stock is left alone on authorisation. A sale already cancelled is shut out too,
    // so going from 101 to 100 does not move stock.
    if (StatusAutorizado(novo) && !emVigor(anterior) && !StatusCancelado(anterior)) {
        if (contabil)
            moverEstoque(saida, true, false);
        return;
    }
    if (StatusCancelado(novo) && emVigor(anterior)) {
        // Back in: the accounting stock with the setting, the physical stock for what the sale itself moved.
        const auto marcado = [this](const char* c) {
            const TField* f = dados.Saidas->FindField(QString::fromLatin1(c));
            return f && !f->IsNull() && f->AsBoolean();
        };
        // Either flag, when set, keeps the physical stock out of the return.
        const bool fisico = !marcado("SOMENTE_NF") && !marcado("ESTOQUE_NF_GRUPO");
        // The direction is inverted to undo the document: an outgoing sale of 3 units adds 3 back,
        // an incoming one takes 3 away.
        moverEstoque(!saida, contabil, fisico);
        const int cod = codVendaAtual();
        recebimentosDAO->DeletarPorIDSaida(cod);
        // With its instalments deleted, the sale also loses its payment form and is no longer
        // marked as financially settled.
        dados.Saidas->Connection()->ExecSQL(
            QStringLiteral(R"(update "VENDAS" set "CODFORMAPAGTO" = null, "FINANCEIRO_EFETIVADO" = false )"
                           R"(where "CODVENDA" = :cod)"),
            {{QStringLiteral("cod"), cod}});
    }
}

// The two flags choose which stock moves. With only the accounting one, an outgoing line of 3
// units calls AtualizarEstoque with 0 for the physical and 3 for the accounting quantity, to be
// subtracted.
void EstradaNFe::moverEstoque(bool saidaDoDocumento, bool contabil, bool fisico) {
    if (!contabil && !fisico)
        return;
    TDBQuery itens(dados.Saidas->Connection());
    itens.SQL.SetText(
        QStringLiteral(R"(select "CODPROD", "ITEMVEN_QTDE" from "ITEMVENDA" )"
                       R"(where "CODVENDA" = :cod and "CODPROD" is not null order by "N_ITEM")"));
    itens.ParamByName(QStringLiteral("cod")).SetValue(codVendaAtual());
    itens.Open();
    // The lines are copied and the query closed before any stock is updated, so no result set is
    // open while the product DAO runs its own statements. A product on two lines moves once for
    // each.
    std::vector<std::pair<int, double>> movimentos;
    for (itens.First(); !itens.Eof(); itens.Next())
        movimentos.emplace_back(itens.FieldByName(QStringLiteral("CODPROD")).AsInteger(),
                                itens.FieldByName(QStringLiteral("ITEMVEN_QTDE")).AsFloat());
    itens.Close();
    const TTipoOperacao tipo = saidaDoDocumento ? TTipoOperacao::opSubtrai : TTipoOperacao::opSoma;
    for (const auto& [prod, qtde] : movimentos) {
        if (!produtoDAO->ControlarEstoque(prod))
            continue;
        produtoDAO->AtualizarEstoque(prod, fisico ? qtde : 0.0, contabil ? qtde : 0.0, tipo,
                                     TOrigemOperacao::orEntradaOuSaida, false, 0);
    }
}

// Looks for the answer from the most specific source to the least: the document's protocol, then
// the receipt's result, then the send itself. When none speaks of the document, the empty answer
// goes back and callers recognise it by the failing test cStat > 0.
EstradaNFe::RespostaEnvio EstradaNFe::respostaEnvio() const {
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    // The document's own protocol, wherever it came from (the synchronous answer or the receipt's).
    if (comp.NotasFiscais().Count() > 0) {
        const TProcNFe& p = comp.NotasFiscais().Items(0)->NFe().procNFe();
        // The protocol number is passed on only for codes that carry one; for the others it stays
        // empty and GravarRetorno stores null.
        if (p.cStat > 0)
            return {p.cStat, p.xMotivo, TRUVeNFe::CstatComProtocolo(p.cStat) ? p.nProt.trimmed() : QString(),
                    p.dhRecbto};
    }
    // A batch refused as a whole; a receipt (103) or a batch still in process tells nothing of the document.
    const auto doLote = [](int cStat) { return cStat > 0 && cStat != 103 && cStat != 104 && cStat != 105; };
    const TNFeRetRecepcao& r = comp.WebServices().Retorno();
    // A 106 from the receipt query is passed over as well, and the search goes on to the answer of
    // the send.
    if (doLote(r.cStat()) && r.cStat() != 106)
        return {r.cStat(), r.xMotivo(), QString(), QDateTime()};
    const TNFeRecepcao& e = comp.WebServices().Enviar();
    if (doLote(e.cStat()))
        return {e.cStat(), e.xMotivo(), QString(), e.dhRecbto()};
    return {};
}

// An empty clock text becomes an invalid QVariant, so the column receives null and not an empty
// string.
QVariant EstradaNFe::relogioDaEmpresa(const QDateTime& instante) const {
    const TWebServicesConf& ws = nfeHost.RUVeNFe->Configuracoes().WebServices();
    const QString t = talvex::nfe::relogioDoEmitente(instante, ws.UF(), ws.TimeZoneConf);
    // The text itself reaches the column: the clock of the company, whatever the zones of this machine and of
    // the server's session.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Turns the component's last answer into a column map and leaves the writing to
// GravarColunasSaida. For a query comResposta plays no part; for a send, false stores at most the
// key and keeps the earlier status, protocol and reason. Any other operation raises before
// something is written.
void EstradaNFe::GravarRetorno(TOperacaoRetorno operacao, bool comResposta) {
    const ColunasDF& c = Colunas();
    const bool nfce = FModeloDF == TDFeModeloDF::moNFCe;
    // The NFC-e status column takes a number, the NF-e one a text, so the same 100 is bound as an
    // integer or as "100".
    const auto status = [nfce](int cStat) {
        return nfce ? QVariant(cStat) : QVariant(QString::number(cStat));
    };
    const auto protocolo = [](const QString& p) { return p.trimmed().isEmpty() ? QVariant() : QVariant(p); };
    QVariantMap v;
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    if (operacao == TOperacaoRetorno::opConsulta) {
        const TNFeConsulta& q = comp.WebServices().Consulta();
        v.insert(c.chave, q.NFeChave());
        // A document cancelled by event can be answered with the event's code (135) or the late
        // cancellation's (151): the desk stores it as cancelled, so that its stock and instalments return.
        const bool cancelada =
            TRUVeNFe::CstatCancelada(q.cStat()) && !StatusCancelado(QString::number(q.cStat()));
        v.insert(c.status, status(cancelada ? 101 : q.cStat()));
        v.insert(c.data, relogioDaEmpresa(q.DhRecbto()));
        const bool comProtocolo =
            TRUVeNFe::CstatComProtocolo(q.cStat()) || TRUVeNFe::CstatCancelada(q.cStat());
        // For a code without protocol this writes null, which also clears a protocol stored
        // earlier.
        v.insert(c.protocolo, protocolo(comProtocolo ? q.Protocolo() : QString()));
        v.insert(c.motivo, q.XMotivo());
        if (!nfce)
            v.insert(QStringLiteral("STATUS_NF_REC"), q.XMotivo());
    } else if (operacao == TOperacaoRetorno::opEnvio) {
        // Only a whole key is stored: a send that stopped before the document had one (no certificate, a
        // refused setting) must leave the sale as it was, or every later attempt is refused for that key.
        if (comp.NotasFiscais().Count() > 0) {
            const QString id = comp.NotasFiscais().Items(0)->NumID();
            // The prefix "NFe" is stored for both models, 47 characters in all;
            // CarregarXMLDocumento strips it again before building a file name.
            if (id.size() == 44)
                v.insert(c.chave, QStringLiteral("NFe") + id);
        }
        if (comResposta) {
            const RespostaEnvio r = respostaEnvio();
            v.insert(c.protocolo, protocolo(r.nProt));
            v.insert(c.status, status(r.cStat));
            v.insert(c.motivo, r.xMotivo);
            v.insert(c.data, relogioDaEmpresa(r.dhRecbto));
            if (!nfce) {
                v.insert(QStringLiteral("NF_REC"), comp.WebServices().Enviar().Recibo());
                v.insert(QStringLiteral("STATUS_NF_REC"), r.xMotivo);
            }
        }
    } else {
        throw ERUVeException(
            QStringLiteral("Operação de retorno sem colunas próprias: use GravarColunasSaida."));
    }
    GravarColunasSaida(v);
}

// ---- locating the XML ----

bool EstradaNFe::CarregarXMLDocumento(const QString& chave, const QString& ano, const QString& mes,
                                      bool comEvento) {
    // Tries the likely folders in order and loads the first file that exists, so on success the
    // wanted document is the first one in the component. What was loaded before is dropped even
    // when the search fails.
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    comp.NotasFiscais().Clear();
    const QString d = digitos(chave);
    const QString arquivo = d + QStringLiteral("-nfe.xml");
    TArquivosConfNFe& arq = comp.Configuracoes().Arquivos();
    const int modelo = FModeloDF == TDFeModeloDF::moNFCe ? 65 : 55;
    const QString ie = dados.Empresa->IsEmpty()
                           ? QString()
                           : digitos(dados.Empresa->FieldByName(QStringLiteral("RG")).AsString());
    // Where the component saves it: the folder of the emission month, or of the month it was saved in. The
    // emission month is first the key's own (its year and month on the issuer's clock, as the component
    // names the folder), which the sale's dates on this machine's clock may not share at a month's turn.
    QStringList candidatos;
    QList<QDateTime> datas;
    // The order of this list is the order of the search: key, requested month, receipt date,
    // emission date, today. Noon keeps the day, and so the month folder, unchanged if a few hours
    // are shifted by a time zone.
    if (const QDate mesDaChave = RUVeDFeUtil::MesDaChave(d); mesDaChave.isValid())
        datas << QDateTime(mesDaChave, QTime(12, 0));
    // An empty or zero month becomes January, since QDate accepts no month 0.
    datas << QDateTime(QDate(ano.toInt(), qMax(1, mes.toInt()), 1), QTime(12, 0));
    for (const QString& col : {Colunas().data, QStringLiteral("DATANF")})
        if (const TField* f = dados.Saidas->FindField(col); f && !f->IsNull())
            datas << f->AsDateTime();
    datas << QDateTime::currentDateTime();
    for (const QDateTime& dt : datas) {
        const QString pasta = arq.GetPathNFe(dt, cnpjEmpresa(), ie, modelo);
        candidatos << QDir(pasta).filePath(arquivo);
    }
    // Last resort, a folder put together from the arguments: "2024" and "03" give 202403/NFe/ or
    // 202403/NFCe/ under the saving path.
    candidatos << QDir(arq.PathSalvar())
                      .filePath(ano + mes + QLatin1Char('/') + Colunas().pasta + QLatin1Char('/') + arquivo);
    caminhoXML.clear();
    for (const QString& c : candidatos)
        if (!d.isEmpty() && QFileInfo::exists(c)) {
            caminhoXML = c;
            break;
        }
    if (caminhoXML.isEmpty()) {
        // The list holds at least the entry for today, so first() is valid. The path left here is
        // where the file was expected, not one that exists.
        caminhoXML = candidatos.first();
        MessageDlg(QStringLiteral("Arquivo XML não encontrado ou chave inexistente!"), mtWarning, {mbOK}, 0);
        return false;
    }
    comp.NotasFiscais().LoadFromFile(caminhoXML);
    if (!comEvento)
        return true;
    try {
        comp.EventoNFe().Evento.Clear();
        // The event is looked for beside the document, under the same key. If absent the user
        // picks it; giving up returns false although the document itself is already loaded. Only a
        // file picked by hand replaces caminhoXML.
        QString evento = QFileInfo(caminhoXML).dir().filePath(d + QStringLiteral("-NFeDFe.xml"));
        if (!QFileInfo::exists(evento)) {
            evento.clear();
            if (!PromptForOpenFile(evento,
                                   QStringLiteral("Arquivos XML (*.XML)|*.XML|Todos os Arquivos (*.*)|*.*"),
                                   QDir(arq.PathSalvar()).filePath(ano + mes), QStringLiteral("*.XML"),
                                   QStringLiteral("Selecione o Evento")))
                return false;
            caminhoXML = evento;
        }
        return comp.EventoNFe().LerXML(evento);
    } catch (const std::exception& e) {
        // An event file that cannot be read is named to the user, not passed over.
        MessageDlg(textoErro(e), mtWarning, {mbOK}, 0);
        return false;
    }
}

// Uses the emission date, or today when the sale has none. The two-digit month matters, as it
// becomes part of the folder name: March 2024 goes out as "2024" and "03".
bool EstradaNFe::CarregarXMLSaidaAtual(bool comEvento) {
    const TField* emissao = dados.Saidas->FindField(QStringLiteral("DATANF"));
    const QDate data = emissao && !emissao->IsNull() ? emissao->AsDateTime().date() : QDate::currentDate();
    return CarregarXMLDocumento(valorSaida(Colunas().chave), data.toString(QStringLiteral("yyyy")),
                                data.toString(QStringLiteral("MM")), comEvento);
}

// The receipt printer's printout makes no PDF: the PDF of an NFC-e printed on it (the saved copy, the mail
// attachment) comes from the data module's 80 mm receipt report, into the same folder.
void EstradaNFe::comImpressoPDF(const std::function<void()>& acao) {
    // Swaps the component's report only while acao runs, and only if the receipt printer is the
    // current one and the PDF report exists; otherwise acao runs with the report as it stands.
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    TRUVeDFeDANFeReport* atual = comp.DANFE();
    TRUVeDFeDANFeReport* pdf = nfeHost.RUVeNFeDANFCeFortes1;
    if (!atual || atual != nfeHost.RUVeNFeDANFeESCPOS1 || !pdf) {
        acao();
        return;
    }
    pdf->SetPathPDF(comp.Configuracoes().Arquivos().PathSalvar());
    comp.SetDANFE(pdf);
    // The printer's report is put back on both ways out. Left swapped after an exception, later
    // receipts would go to the PDF report and not to the printer.
    try {
        acao();
    } catch (...) {
        comp.SetDANFE(atual);
        throw;
    }
    comp.SetDANFE(atual);
}

// ---- the road ----

void EstradaNFe::preencherDocumento(bool enviar) {
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    // A document already present is filled again, so this method works on Items(0) and does not
    // pile up a second one.
    if (comp.NotasFiscais().Count() == 0)
        comp.NotasFiscais().Add();
    TNFe& nfe = comp.NotasFiscais().Items(0)->NFe();
    fiscalNFe->SetModeloDF(FModeloDF);
    fiscalNFe->Configuracoes = &nfeHost.RUVeNFe->Configuracoes();
    fiscalNFe->SetUsarDataAtual(enviar);
    fiscalNFe->PreencherIDE(nfe);
    // The key's code the first step drew stays with the number, whatever the later steps do: issued again,
    // the sale makes the same key.
    dados.Saidas->Connection()->Commit();
    // An exception from here on makes emitirSaida roll back, which reaches only as far as the
    // commit above.
    fiscalNFe->PreencherEmit(nfe);
    fiscalNFe->PreencherDest(nfe);
    fiscalNFe->PreencherCobr(nfe);
    fiscalNFe->PreencherDet(nfe);
    fiscalNFe->PreencherTransp(nfe);
    fiscalNFe->PreencherTotal(nfe);
    // The IBS/CBS totals are filled only for an issuer whose regime is "3", read through the
    // closure at this moment.
    if (dados.RegimeEmitente().trimmed() == QLatin1String("3"))
        fiscalNFe->PreencherTotalIbsCbs(nfe);
    fiscalNFe->PreencherInf(nfe);
}

// Takes one sale from loading to mail. Problems are raised as exceptions, which CriarEnviar shows
// with the sale's code before going on; a plain return means the end was reached, or that the
// operator has already been told why it stopped. The document list must be empty on entry, because
// later steps read Items(0).
void EstradaNFe::emitirSaida(const QString& codVenda, bool enviar) {
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    const bool nfce = FModeloDF == TDFeModeloDF::moNFCe;
    comp.NotasFiscais().Add();
    if (!CarregarSaida(codVenda))
        throw ERUVeException(QStringLiteral("Saída não encontrada."));
    const QString status = statusAtual();
    // A denied document keeps its number at the authority: building it again with that number would be
    // denied once more (or refused as a duplicate), so it goes no further.
    bool numerico = false;
    // A blank or non-numeric status leaves numerico false, so a sale never sent skips the denial
    // test.
    const int statusGravado = status.trimmed().toInt(&numerico);
    if (numerico && TRUVeNFe::CstatDenegada(statusGravado))
        throw ERUVeException(
            QStringLiteral("Saída %1: a %2 nº %3 foi denegada pela SEFAZ (%4 - %5) e esse número já consta "
                           "como usado: a nota não pode ser enviada de novo. Cancele a venda ou emita a "
                           "nota por uma nova saída, que recebe outro número.")
                .arg(codVenda, Colunas().pasta, valorSaida(Colunas().numero), status.trimmed(),
                     valorSaida(Colunas().motivo)));
    if (emVigor(status) || StatusCancelado(status)) {
        const QString texto = QStringLiteral("Saída/NFe nº ") + codVenda + QLatin1Char('/') +
                              valorSaida(Colunas().numero) +
                              QStringLiteral(" consta como autorizada/cancelada!\r") +
                              QStringLiteral("Deseja gerar o XML mesmo assim?");
        if (MessageDlg(texto, mtWarning, mbYesNo, 0) != mrYes)
            throw ERUVeException(QStringLiteral("Emissão abandonada pelo operador."));
    }
    CarregarDadosSaida();
    if (!ValidarSaida().isEmpty())
        return;
    TDBConnection& con = *dados.Saidas->Connection();
    // The number is drawn only after validation, so a sale refused for missing data uses none.
    if (nfce)
        NumerarNFCe();
    else
        NumerarNFe();
    // Loaded a second time because numbering may have replaced the sale's row, and the filling
    // below reads the related datasets.
    CarregarDadosSaida();
    try {
        preencherDocumento(enviar);
        con.Commit();
    } catch (...) {
        con.Rollback();
        throw;
    }
    if (!enviar) {
        // The file is the document as it would go out: signed and checked against its schema.
        comp.NotasFiscais().Assinar();
        comp.NotasFiscais().Validar();
        NotaFiscal& nota = *comp.NotasFiscais().Items(0);
        nota.GravarXML();
        MessageDlg(QStringLiteral("Arquivo gerado em: ") + nota.NomeArq(), mtInformation, {mbOK}, 0);
        // Stores the key alone: nothing was sent, so the status and protocol of the sale stay as
        // they were.
        GravarRetorno(TOperacaoRetorno::opEnvio, false);
        return;
    }
    // The answer is recorded and committed before anything is printed: a printer that fails must never leave
    // an authorised document unrecorded.
    QString erroEnvio;
    try {
        comp.Enviar(codVenda, false, true, false);
    } catch (const std::exception& e) {
        // Kept as text and not thrown on, because the component can raise after the authority has
        // answered and that answer must be stored first.
        erroEnvio = textoErro(e);
    }
    // A synchronous send the authority took by receipt: the document's answer is fetched by that receipt.
    const TNFeRecepcao& envio = comp.WebServices().Enviar();
    if (envio.cStat() == 103 && !envio.Recibo().isEmpty()) {
        // From here the receipt's result counts, so an error text from the send is dropped and
        // replaced by whatever fetching the receipt reports.
        erroEnvio.clear();
        TNFeRetRecepcao& retorno = comp.WebServices().Retorno();
        retorno.SetRecibo(envio.Recibo());
        try {
            if (!retorno.Executar())
                erroEnvio = retorno.Msg;
        } catch (const std::exception& e) {
            erroEnvio = textoErro(e);
        }
    }
    // The authority's answer about the document is stored even when the component raised on it (a rejection,
    // a denial); without one (no answer, an unreadable one, one for another environment or key) only the key
    // is stored and the earlier answer stays. A duplicate (204) says nothing of its own: the query does.
    const RespostaEnvio resposta = respostaEnvio();
    const int cStat = resposta.cStat;
    const bool duplicidade = cStat == 204;
    // With 100 or a rejection the whole answer is stored; with 204 or no answer (0) only the key.
    GravarRetorno(TOperacaoRetorno::opEnvio, cStat > 0 && !duplicidade);
    const QString recusa =
        erroEnvio.isEmpty() ? QStringLiteral("%1 - %2").arg(cStat).arg(resposta.xMotivo) : erroEnvio;
    // The denial has just been stored, so the sale ends here without a query, and a later attempt
    // meets the denial test at the top.
    if (TRUVeNFe::CstatDenegada(cStat))
        throw ERUVeException(recusa);
    if (cStat > 0 && cStat != 100 && cStat != 150) {
        // Not authorised: the query of this sale only (the authority allows a few an hour per number); a
        // document it finds authorised (a duplicate of an earlier send) ends well, anything else is shown.
        FAposRecusa = !duplicidade;
        try {
            ConsultarSaidaAtual();
        } catch (...) {
            FAposRecusa = false;
            throw;
        }
        FAposRecusa = false;
        // The query has stored its answer and reloaded the row, so this reads the fresh status. An
        // authorised one ends normally, without the printing and mailing below.
        if (!StatusAutorizado(statusAtual()))
            throw ERUVeException(recusa);
        return;
    }
    // The outcome is on record by now; the remaining error text only has to reach the operator.
    if (!erroEnvio.isEmpty())
        throw ERUVeException(erroEnvio);
    if (cStat != 100 && cStat != 150)
        throw ERUVeException(
            QStringLiteral("A SEFAZ não respondeu sobre a nota: nada foi gravado além da chave. "
                           "Consulte a nota antes de emitir de novo."));
    // An NF-e is printed in every case, an NFC-e only with the setting. Printing reads the file
    // back from disk, so it needs the saving switch that manterConfiguracaoDaEstrada forces on.
    const bool imprimir = !nfce || nfeHost.ImprimirAoEmitirCFE;
    if (imprimir && CarregarXMLSaidaAtual()) {
        // Printing and the PDF are separate steps: a printer that fails still leaves the PDF.
        QStringList falhas;
        try {
            comp.NotasFiscais().Imprimir();
        } catch (const std::exception& e) {
            falhas << QStringLiteral("a impressão falhou: ") + textoErro(e);
        }
        try {
            comImpressoPDF([&comp] { comp.NotasFiscais().ImprimirPDF(); });
        } catch (const std::exception& e) {
            falhas << QStringLiteral("o PDF não pôde ser gerado: ") + textoErro(e);
        }
        // Shown as a warning and not raised, since the document is authorised and stored: an
        // exception would present the sale as failed.
        if (!falhas.isEmpty())
            MessageDlg(QStringLiteral("Documento autorizado e gravado, mas ") +
                           falhas.join(QStringLiteral("; ")) +
                           QStringLiteral("\rReimprima pela aba da Nota Fiscal Eletrônica."),
                       mtWarning, {mbOK}, 0);
    }
    if (MessageDlg(QStringLiteral("Deseja enviar E-mail?"), mtConfirmation, mbYesNo, 0) == mrYes)
        EnviarEmailDocumento();
}

void EstradaNFe::CriarEnviar(bool enviar) {
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    if (FSaidasID.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione uma ou mais Saídas!"), mtWarning, {mbOK}, 0);
        return;
    }
    manterConfiguracaoDaEstrada();
    comp.NotasFiscais().Clear();
    const bool nfce = FModeloDF == TDFeModeloDF::moNFCe;
    // Works on a copy, so a selection changed by a callback during the run neither disturbs the
    // loop nor the check of the last sale after it.
    const QStringList codigos = FSaidasID;
    for (int i = 0; i < codigos.size(); ++i) {
        const QString& cod = codigos.at(i);
        if (OnProgresso)
            OnProgresso(QStringLiteral("Saída %1 de %2").arg(i + 1).arg(codigos.size()));
        try {
            // The shortcut applies to a stored "100" only; an NFC-e with another status goes
            // through emitirSaida and its questions.
            if (nfce && CarregarSaida(cod) && statusAtual() == QLatin1String("100")) {
                // Already authorised: reprint its receipt and go on with the others.
                if (CarregarXMLSaidaAtual())
                    comp.NotasFiscais().Imprimir();
                comp.NotasFiscais().Clear();
                continue;
            }
            emitirSaida(cod, enviar);
        } catch (const std::exception& e) {
            // Caught per sale, so one refused document does not stop the rest of the selection.
            MessageDlg(QStringLiteral("Erro: Saída ") + cod + QStringLiteral(" - ") + textoErro(e), mtError,
                       {mbOK}, 0);
        }
        // Reached after success and failure alike: the next sale adds its own document and expects
        // to find it as Items(0).
        comp.NotasFiscais().Clear();
    }
    // An empty text tells the listener that the run is over.
    if (OnProgresso)
        OnProgresso(QString());
    // Notifies once per run, for the last sale only, and after reading its status again from the
    // database.
    if (nfce && OnNFCeAutorizada && CarregarSaida(codigos.last()) && statusAtual() == QLatin1String("100"))
        OnNFCeAutorizada(codigos.last().toInt());
}

// Needs the sale loaded and its XML on disk, because the component queries the document loaded
// from that file. Without it the user has been warned, no query is spent and the stored status
// stays.
void EstradaNFe::ConsultarSaidaAtual() {
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    CarregarDadosSaida();
    if (!CarregarXMLSaidaAtual())
        return;
    comp.Consultar(QString(), false);
    const int cStat = comp.WebServices().Consulta().cStat();
    // After a refused send, "not in the authority's database" adds nothing: the send's reason stays, as it
    // tells the operator what to mend.
    if (!(FAposRecusa && cStat == 217))
        GravarRetorno(TOperacaoRetorno::opConsulta, true);
    if (cStat == 100 || cStat == 150) {
        try {
            comImpressoPDF([&comp] { comp.NotasFiscais().ImprimirPDF(); });
        } catch (const std::exception& e) {
            // Only a warning, as the status was stored before the PDF was tried.
            MessageDlg(QStringLiteral("Situação gravada, mas o PDF não pôde ser gerado: ") + textoErro(e),
                       mtWarning, {mbOK}, 0);
        }
    }
    comp.NotasFiscais().Clear();
}

void EstradaNFe::Consultar() {
    manterConfiguracaoDaEstrada();
    for (const QString& cod : FSaidasID) {
        // A code that no longer matches a sale is skipped silently.
        if (!CarregarSaida(cod))
            continue;
        ConsultarSaidaAtual();
    }
    // The warning about the limit is shown for a single selection only, for 20 seconds where a
    // timed display is connected.
    if (FSaidasID.size() == 1)
        mensagemTemporizada(
            QStringLiteral("ATENÇÃO: Ao exceder o limite de 10 consultas no prazo de 1 hora para o "
                           "mesmo nº de NFe, a SEFAZ ficará indisponível pelo período de 1 a 2 horas!"),
            20000);
}

// Without a handler the text appears in an ordinary dialog that waits for the user, and ms has no
// effect.
void EstradaNFe::mensagemTemporizada(const QString& texto, int ms) {
    if (OnMensagemTemporizada)
        OnMensagemTemporizada(texto, ms);
    else
        MessageDlg(texto, mtInformation, {mbOK}, 0);
}

// ---- e-mail ----

void EstradaNFe::SalvarConfiguracoesEmail() {
    if (!dados.Ini)
        throw ERUVeException(QStringLiteral("Arquivo de configuração não disponível."));
    // The company's digits are part of both keys, so each company keeps its own subject and
    // message; ConfigurarEmissaoDF reads the same names back.
    const QString cnpj = cnpjEmpresa();
    dados.Ini->WriteString(QStringLiteral("Email"), QStringLiteral("Assunto_") + cnpj, AssuntoEmail);
    dados.Ini->WriteMemo(QStringLiteral("Email"), QStringLiteral("Mensagem_") + cnpj, MensagemEmail);
    dados.Ini->UpdateFile();
}

void EstradaNFe::EnviarEmailDocumento() {
    // Expects the sale loaded and dados.Pessoa already on its customer, as neither is fetched
    // here. The XML is loaded first because the attachment is made from it.
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    if (!CarregarXMLSaidaAtual())
        return;
    if (!StatusAutorizado(statusAtual())) {
        MessageDlg(QStringLiteral("NFe deve estar autorizada!"), mtWarning, {mbOK}, 0);
        return;
    }
    const TField* emailCli = dados.Pessoa->FindField(QStringLiteral("EMAIL"));
    const QString doCliente = emailCli && !emailCli->IsNull() ? emailCli->AsString().trimmed() : QString();
    QString para;
    // With several sales selected the customer's own address wins, so that documents of different
    // customers do not all go to the one chosen recipient. For a single sale the chosen entry
    // wins, the first one if none is selected, and the customer's address fills in when that is
    // blank. The user can still change it in the prompt.
    if (FSaidasID.size() > 1 && !doCliente.isEmpty())
        para = doCliente;
    else if (!DestinatariosEmail.isEmpty())
        para = DestinatariosEmail.value(DestinatarioSelecionado >= 0 ? DestinatarioSelecionado : 0).trimmed();
    if (para.isEmpty())
        para = doCliente;
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    if (FOAuthEmail) {
        enviarEmailOAuth(para.trimmed());
        comp.NotasFiscais().Clear();
        return;
    }
    // Run inside the swap because the PDF attachment is produced during the sending, and the
    // receipt printer's report makes none.
    comImpressoPDF([&] {
        comp.NotasFiscais().Items(0)->EnviarEmail(
            para.trimmed(), AssuntoEmail, MensagemEmail.split(QLatin1Char('\n')), true, {}, {}, {}, true);
    });
    comp.NotasFiscais().Clear();
}

void EstradaNFe::enviarEmailOAuth(const QString& para) {
    TRUVeNFe& comp = *nfeHost.RUVeNFe;
    if (!FabricaOAuth)
        throw ERUVeException(
            QStringLiteral("Há uma autorização OAuth2 de e-mail configurada, mas o envio por "
                           "OAuth2 não está disponível nesta instalação."));
    NotaFiscal& nota = *comp.NotasFiscais().Items(0);
    // The XML goes under the key's name, as the SMTP road attaches it; the PDF is the DANFE the road keeps.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw ERUVeException(QStringLiteral("Não foi possível criar a pasta temporária do XML: ") +
                             pasta.errorString());
    QFile xml(pasta.filePath(nota.NumID() + QStringLiteral("-nfe.xml")));
    if (!xml.open(QIODevice::WriteOnly) || !nota.GravarStream(&xml))
        throw ERUVeException(QStringLiteral("Não foi possível gravar o XML para o e-mail: ") +
                             xml.fileName());
    // Closing flushes the buffered content; the mail sender opens the file by its name.
    xml.close();
    QString pdf;
    comImpressoPDF([&] {
        // Asked for inside the closure, since comImpressoPDF may have put another report in place
        // for its duration.
        TRUVeDFeDANFeReport* danfe = comp.DANFE();
        if (!danfe)
            return;
        danfe->ImprimirDANFEPDF(&nota.NFe());
        pdf = danfe->ArquivoPDF();
    });
    // Raised before a message is built, so no mail leaves with the XML alone.
    if (pdf.isEmpty() || !QFileInfo::exists(pdf))
        throw ERUVeException(QStringLiteral("O PDF do DANFE não foi gerado; o e-mail não foi enviado."));
    talvex::finance::TMensagemOAuth m;
    m.RecipientAddress = m.RecipientName = para;
    m.Subject = AssuntoEmail;
    m.TextPlain = MensagemEmail;
    // Escaped first and given its line breaks afterwards; the other way round the break tags
    // themselves would be escaped and appear as text.
    m.TextHTML = MensagemEmail.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    m.Anexos = {pdf, xml.fileName()};
    std::unique_ptr<talvex::finance::IEnvioEmailOAuth> envio = FabricaOAuth();
    envio->Configure(QStringLiteral("Email"));
    envio->SendMail(m);
}

// ---- grid ----

QStringList EstradaNFe::CabecalhoGrade() const {
    // The seven titles stand in the order of the values PreencherGradeDocumentos fills in: code,
    // emission, customer, total, number, reason, protocol. Change the two together.
    const bool nfce = FModeloDF == TDFeModeloDF::moNFCe;
    return {QStringLiteral("Saída"),
            QStringLiteral("Data Emissão"),
            QStringLiteral("Nome do Cliente"),
            QStringLiteral("Valor Total"),
            nfce ? QStringLiteral("Nº NFCe") : QStringLiteral("Nº NFe"),
            nfce ? QStringLiteral("Status NFCe") : QStringLiteral("Status NFe"),
            QStringLiteral("Protocolo Autorização")};
}

// Returns one line per selected code, in the same order, so a line's position matches that in
// FSaidasID; a sale not found keeps its line with the code alone. Each pass reloads the shared
// datasets, so afterwards they stand on the last code and not on the sale that was current before.
std::vector<EstradaNFe::LinhaDocumento> EstradaNFe::PreencherGradeDocumentos() {
    std::vector<LinhaDocumento> linhas;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const QString& cod : FSaidasID) {
        LinhaDocumento l;
        l.codigo = cod;
        if (CarregarSaida(cod)) {
            pessoaDAO->ConsultarPorID(dados.Saidas->FieldByName(QStringLiteral("CODCLI")).AsInteger());
            const TField* dataNF = dados.Saidas->FindField(QStringLiteral("DATANF"));
            l.emissao = dataNF && !dataNF->IsNull()
                            ? dataNF->AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                            : QString();
            l.cliente = dados.Pessoa->IsEmpty()
                            ? QString()
                            : dados.Pessoa->FieldByName(QStringLiteral("RAZAOSOC")).AsString();
            // Formatted by the Brazilian locale whatever the machine uses: 1234.5 becomes "R$
            // 1.234,50".
            l.total = QStringLiteral("R$ ") +
                      br.toString(dados.Saidas->FieldByName(QStringLiteral("TOTAL")).AsFloat(), 'f', 2);
            l.numero = valorSaida(Colunas().numero);
            l.motivo = valorSaida(Colunas().motivo);
            l.protocolo = valorSaida(Colunas().protocolo);
        }
        linhas.push_back(l);
    }
    return linhas;
}

} // namespace talvex::sales
