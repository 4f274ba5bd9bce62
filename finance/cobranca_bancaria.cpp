/*
 * Turns the instalments chosen on screen into bank slips for one collection account, filling the
 * boleto component's title list and a text grid and writing the result back to VCTOVENDA. The
 * order matters: SelecionarConta places the m_contas cursor on an account, which the account
 * helpers then read, and IncluirTitulos checks the request, configures the component, draws the
 * next bank number and creates the titles. TipoRemessa, an index from 0 to 6, decides which
 * instalments are accepted and what instruction their titles carry. Numbers, titles and instalment
 * updates share one database transaction, so a failure rolls back the whole run.
 */
#include "finance/cobranca_bancaria.h"
#include "finance/cobranca_texto.h"
#include "finance/nosso_numero.h"

#include "bankslip/banks/ruve_banco_itau.h"
#include "bankslip/print/ruve_boleto_fc_fortes.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "components/ruve_mail.h"
#include "data/tdm.h"
#include "data/utils.h"
#include "finance/dao_recebimentos.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "host/familia_boleto.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"

#include <QRegularExpression>
#include <algorithm>

namespace talvex::finance::cobranca {

// Keeps the digits as text, so leading zeros survive: "012.345-6" gives "0123456". Text without
// digits gives an empty string, which the length tests on CPF and CNPJ then refuse.
QString digitosDe(const QString& t) {
    QString r;
    for (QChar ch : t)
        if (ch.isDigit())
            r += ch;
    return r;
}

// The component's own exceptions carry their text as a QString and are tried first; for the others
// what() is read as UTF-8, so accented messages stay readable.
QString mensagemDe(const std::exception& e) {
    if (const auto* r = dynamic_cast<const ERUVeException*>(&e))
        return r->Message();
    return QString::fromUtf8(e.what());
}

// The comma and dot in the pattern are placeholders; the separators come from the Brazilian
// settings, whatever the machine's locale. So 1234.5 is shown as "1.234,50".
QString valorGrade(double v) {
    return FormatFloat(QStringLiteral("#,##0.00"), v, TFormatSettings::Brazil());
}

// An invalid date becomes an empty cell, so an instalment without a due date doesn't break the
// grid.
QString dataGrade(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dataHoraGrade(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

} // namespace talvex::finance::cobranca

namespace talvex::finance {
namespace {

using namespace cobranca;

const QString kTitulo = QStringLiteral("Cobrança Bancária");
const QString kBoleto = QStringLiteral("Boleto");

// The ordinal of a "<ordinal> - <name>" choice; a text that does not start with one is refused by name.
int ordinalDe(const QString& valor, const char* coluna) {
    // Anchored at the start and tolerant of leading spaces: "2 - Nome" gives 2, while "Nome 2" and
    // an empty text are refused. Being static, the expression is compiled once, on the first call.
    static const QRegularExpression inicio(QStringLiteral("^\\s*(\\d+)"));
    const auto m = inicio.match(valor);
    if (!m.hasMatch())
        throw EFinanceiro(QStringLiteral("Valor inválido em %1 no cadastro da conta: \"%2\".")
                              .arg(QString::fromLatin1(coluna), valor));
    return m.captured(1).toInt();
}

// Checks the range before the cast, since a cast alone would accept an ordinal the enum doesn't
// have. quantos is the number of enumerators, counted from 0: with 3, "2 - X" passes and "3 - X"
// throws. Callers must raise it when the enum grows.
template <typename E> E enumDe(const QString& valor, const char* coluna, int quantos) {
    const int v = ordinalDe(valor, coluna);
    if (v < 0 || v >= quantos)
        throw EFinanceiro(QStringLiteral("Valor inválido em %1 no cadastro da conta: \"%2\".")
                              .arg(QString::fromLatin1(coluna), valor));
    return E(v);
}

QString moeda(double v) {
    return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), v, TFormatSettings::Brazil());
}
bool entre(TRUVeTipoOcorrencia t, std::initializer_list<TRUVeTipoOcorrencia> l) {
    return std::find(l.begin(), l.end(), t) != l.end();
}
using T = TRUVeTipoOcorrencia;
// This group, the rejected entries and the settled or written-off ones below are the three states
// ValidarOcorrencia reasons with. A type in none of them counts as neither confirmed, rejected nor
// closed, so a new return type must be placed here by hand.
bool entradaConfirmada(T t) {
    return entre(t,
                 {T::toRetornoRegistroConfirmado, T::toRetornoEntradaConfirmadaNaCip,
                  T::toRetornoEntradaConfirmadaRateioCredito, T::toRetornoConfirmacaoEntradaCobrancaSimples});
}
bool entradaRejeitada(T t) {
    return entre(t, {T::toRetornoRegistroRecusado, T::toRetornoEntradaRejeitaCEPIrregular,
                     T::toRetornoEntradaRejeitadaCarne, T::toRetornoEntradaTituloBancoSacadoRejeitada});
}
// Settlements and write-offs are one group because both close the title: ValidarOcorrencia refuses
// every instruction for an instalment in this state, whatever the chosen TipoRemessa.
bool liquidadaOuBaixada(T t) {
    return entre(t, {T::toRetornoLiquidado,
                     T::toRetornoLiquidadoAposBaixaOuNaoRegistro,
                     T::toRetornoLiquidadoEmCartorio,
                     T::toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor,
                     T::toRetornoLiquidadoOnLine,
                     T::toRetornoLiquidadoParcialmente,
                     T::toRetornoLiquidadoPorConta,
                     T::toRetornoLiquidadoSaldoRestante,
                     T::toRetornoLiquidadoSemRegistro,
                     T::toRetornoLiquidadoTituloDescontado,
                     T::toRetornoBaixaPorTerSidoLiquidado,
                     T::toRetornoBaixaLiquidadoEdital,
                     T::toRetornoBaixado,
                     T::toRetornoBaixadoFrancoPagamento,
                     T::toRetornoBaixadoInstAgencia,
                     T::toRetornoBaixadoPorDevolucao,
                     T::toRetornoBaixadoViaArquivo,
                     T::toRetornoBaixaAutomatica,
                     T::toRetornoBaixaSimples,
                     T::toRetornoBaixaManualConfirmada,
                     T::toRetornoBaixaPorProtesto,
                     T::toRetornoTituloJaBaixado,
                     T::toRetornoBaixaCreditoCCAtravesSispag,
                     T::toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,
                     T::toRetornoBaixaTransferenciaParaDesconto,
                     T::toRetornoBaixaTituloNegativadoSemProtesto});
}

// Indexed by TipoRemessa, in the same order as TiposRemessa(): index 4, "ALTERAR VENCIMENTO",
// gives toRemessaAlterarVencimento. Index 2, "REIMPRIMIR", shares the register instruction with
// index 1. A choice added to one list needs its place in the other, or the titles go out with the
// wrong instruction.
constexpr TRUVeTipoOcorrencia kOcorrenciaDoTipo[] = {T::toRemessaBaixar,
                                                     T::toRemessaRegistrar,
                                                     T::toRemessaRegistrar,
                                                     T::toRemessaAlterarValorTitulo,
                                                     T::toRemessaAlterarVencimento,
                                                     T::toRemessaConcederAbatimento,
                                                     T::toRemessaProtestar};

} // namespace

// A null, closed or empty dataset gives the default-constructed value instead of an error. A
// column the query doesn't bring reads as empty text or false, so the caller may pass a narrower
// select.
TEmpresaBoleto TEmpresaBoleto::DaEmpresa(const TDataSet* q) {
    TEmpresaBoleto e;
    if (!q || !q->Active() || q->IsEmpty())
        return e;
    const auto t = [q](const char* c) {
        TField* f = q->FindField(QString::fromLatin1(c));
        return f ? f->AsString() : QString();
    };
    const auto b = [q](const char* c) {
        TField* f = q->FindField(QString::fromLatin1(c));
        return f && f->AsBoolean();
    };
    e.CPF = t("CPF");
    e.TIPO_LOGRADOURO = t("TIPO_LOGRADOURO");
    e.LOGRADOURO = t("LOGRADOURO");
    e.NUMERO = t("NUMERO");
    e.BAIRRO = t("BAIRRO");
    e.CEP = t("CEP");
    e.CIDADE = t("CIDADE");
    e.UF = t("UF");
    e.COMPLEMENTO = t("COMPLEMENTO");
    e.BOLETO_USAR_NUMERO_DOC = b("BOLETO_USAR_NUMERO_DOC");
    e.BOLETO_PROTESTAR_COM_NF = b("BOLETO_PROTESTAR_COM_NF");
    e.PATH_FILES = t("PATH_FILES").trimmed();
    return e;
}

// The order is a contract: criarTitulo writes cells by number (0 to 4, and 8 for the bank's
// number), and new rows are created with as many cells as there are headings. Moving a heading
// means changing those indexes as well.
const QStringList& TCobrancaBancaria::Cabecalhos() {
    static const QStringList h = {QStringLiteral("Cód. Cliente"),
                                  QStringLiteral("Razão Social do Cliente"),
                                  QStringLiteral("Vencimento"),
                                  QStringLiteral("Valor"),
                                  QStringLiteral("Numero Doc."),
                                  QStringLiteral("Seu Numero"),
                                  QStringLiteral("Ocorrência"),
                                  QStringLiteral("Valor Recebido"),
                                  QStringLiteral("Nosso Numero"),
                                  QStringLiteral("Carteira"),
                                  QStringLiteral("Data Ocorrência"),
                                  QStringLiteral("Data Crédito"),
                                  QStringLiteral("Valor IOF"),
                                  QStringLiteral("Valor Abatimento"),
                                  QStringLiteral("Valor Desconto"),
                                  QStringLiteral("Valor Mora Juros"),
                                  QStringLiteral("Valor Outros Créditos"),
                                  QStringLiteral("Valor Despesa Cobrança"),
                                  QStringLiteral("Valor Outras Despesas")};
    return h;
}

// One width per heading, in the same order: 19 of each. The 149 at index 8 belongs to "Nosso
// Numero".
const QList<int>& TCobrancaBancaria::Larguras() {
    static const QList<int> l = {76,  253, 100, 100, 135, 132, 100, 100, 149, 100,
                                 100, 100, 100, 100, 100, 100, 100, 100, 100};
    return l;
}

// The position in this list is the value of TipoRemessa. It indexes kOcorrenciaDoTipo and is
// compared as a bare number in ValidarOcorrencia and criarTitulo, so reordering the texts would
// change what the run does.
const QStringList& TCobrancaBancaria::TiposRemessa() {
    static const QStringList l = {QStringLiteral("BAIXAR"),
                                  QStringLiteral("REGISTRAR"),
                                  QStringLiteral("REIMPRIMIR"),
                                  QStringLiteral("ALTERAR VALOR"),
                                  QStringLiteral("ALTERAR VENCIMENTO"),
                                  QStringLiteral("CONCESSÃO ABATIMENTO"),
                                  QStringLiteral("PROTESTAR")};
    return l;
}

// m_boleto is a plain pointer into componentes, which must therefore outlive this object. Members
// are initialised in the order the class declares them, not in the order written here: Empresa has
// to come before m_dados, which takes over dados by move, and m_contas after it, since it needs
// the connection.
TCobrancaBancaria::TCobrancaBancaria(DadosCobranca dados, talvex::host::FamiliaBoleto& componentes)
    : Empresa(dados.Empresa), m_dados(std::move(dados)), m_componentes(componentes),
      m_boleto(componentes.RUVeBoleto1.get()), m_contas(std::make_unique<TDBQuery>(m_dados.Conexao)) {
    // The component is the run's: nothing of an earlier screen's titles is carried over.
    m_boleto->ListadeBoletos().Clear();
    // The left join keeps an account whose bank is not in CADBANCO, with a null NOMEBANCO. The
    // test on INATIVO leaves out the inactive accounts and also those where the column is null,
    // because null = false is not true in SQL.
    m_contas->SQL.SetText(
        QStringLiteral(R"(select %1, "CADBANCO"."NOMEBANCO" from "CADCC" left join "CADBANCO" on )"
                       R"("CADBANCO"."CODBACEN" = "CADCC"."NUMBANCO" where "CADCC"."INATIVO" = false )"
                       R"(order by "CADCC"."TITULAR", "CADCC"."CODCC")")
            .arg(Tdm::ColunasLegiveis(*m_dados.Conexao, QStringLiteral("CADCC"),
                                      QStringLiteral(R"("CADCC")"))));
    m_contas->Open();
}

TCobrancaBancaria::~TCobrancaBancaria() = default;

TRUVeBoleto& TCobrancaBancaria::Boleto() {
    return *m_componentes.RUVeBoleto1;
}

TRUVeBoletoFCClass& TCobrancaBancaria::Impressao() {
    return *m_componentes.RUVeBoletoFCFortes1;
}

TRUVeMail& TCobrancaBancaria::Mail() {
    return *m_componentes.RUVeMailBoleto;
}

// 0 stands for "no account". The query may be open and on a row without the user having chosen it,
// so m_contaEscolhida is tested too.
int TCobrancaBancaria::ContaAtual() const {
    return m_contas->Active() && !m_contas->IsEmpty() && m_contaEscolhida
               ? m_contas->FieldByName(QStringLiteral("CODCC")).AsInteger()
               : 0;
}

// Reads the row the m_contas cursor is on, so it means something after a successful
// SelecionarConta. A missing column, a null and a text of blanks usually need the same treatment
// and come back as an empty string; ContaTemColuna tells a missing column apart.
QString TCobrancaBancaria::conta(const char* coluna) const {
    TField* f = m_contas->FindField(QString::fromLatin1(coluna));
    return f ? f->AsString().trimmed() : QString();
}

bool TCobrancaBancaria::ContaTemColuna(const char* coluna) const {
    return m_contas->FindField(QString::fromLatin1(coluna)) != nullptr;
}

QList<int> TCobrancaBancaria::idsListados() const {
    QList<int> ids;
    for (const TParcelaBoleto& p : m_dados.Parcelas)
        ids << p.ID_VCTOVENDA;
    return ids;
}

// The ids are collected from the old list before the assignment replaces it. An empty list is left
// alone, so the query is never run without ids.
void TCobrancaBancaria::RecarregarParcelas() {
    if (!m_dados.Parcelas.isEmpty())
        m_dados.Parcelas = m_dados.RecebimentosDAO->ConsultarBoletos(idsListados());
}

// Builds one key per company and account. With the prefix "Instrucao1_", the company number
// "11.222.333/0001-44" and the account "5678" it gives "Instrucao1_11222333000144_5678". Reading
// and writing both go through here; a change of format, or of the account's NUMCC, leaves the
// stored texts under the old key.
QString TCobrancaBancaria::chaveIni(const char* prefixo) const {
    return QString::fromLatin1(prefixo) + digitosDe(Empresa.CPF) + QLatin1Char('_') + conta("NUMCC");
}

// An account counts as using the API with a CLIENT_ID alone, or with the key and the certificate
// together; one of those two files by itself is not enough. The answer also changes the document
// number, see GerarNumeroDocumento.
bool TCobrancaBancaria::UsaAPI() const {
    return !conta("CLIENT_ID").isEmpty() ||
           (!conta("ARQUIVO_KEY").isEmpty() && !conta("ARQUIVO_PEM_CRT").isEmpty());
}

// Gathers all the missing fields in one message, so the user can complete the account in a single
// visit. It shows the message itself; callers just stop on false.
bool TCobrancaBancaria::ValidarConta() {
    static const std::pair<const char*, const char*> exigidas[] = {
        {"RESPONSAVEL_EMISSAO", "Informe o responsável pela emissão no cadastro da conta!"},
        {"TIPO_DISTRIBUICAO", "Informe o tipo de distribuição no cadastro da conta!"},
        {"ESPECIE_DOCUMENTO", "Informe a espécie de documento no cadastro da conta!"},
        {"ACEITE", "Informe o aceite no cadastro da conta!"},
        {"LAYOUT_IMPRESSAO_BOLETO", "Informe o layout de impressão do boleto no cadastro da conta!"},
        {"CARTEIRA", "Informe a carteira no cadastro da conta!"},
        {"TIPO_CARTEIRA", "Informe o tipo de carteira no cadastro da conta!"},
        {"BANCO", "Informe o banco de cobrança no cadastro da conta!"},
        {"CODIGO_CEDENTE", "Informe o código do cedente/convênio no cadastro da conta!"}};
    QString msg;
    bool primeira = true;
    for (const auto& [coluna, texto] : exigidas) {
        if (conta(coluna).isEmpty())
            msg += (primeira ? QString() : QStringLiteral("\n")) + QString::fromUtf8(texto);
        primeira = false;
    }
    // 11 digits are a CPF and 14 a CNPJ. Only the count is tested here, not the check digits, and
    // punctuation in the register makes no difference.
    const int n = int(digitosDe(conta("CPF")).size());
    if (n != 11 && n != 14)
        msg += QStringLiteral("\nInforme um CPF ou CNPJ válido no cadastro da conta!");
    if (msg.isEmpty())
        return true;
    ApplicationMessageBox(msg, kTitulo, MB_OK | MB_ICONWARNING);
    return false;
}

talvex::host::ContextoEmpresa TCobrancaBancaria::contextoComponentes() const {
    talvex::host::ContextoEmpresa contexto;
    contexto.Ini = m_dados.Ini;
    contexto.Empresa.CNPJ = digitosDe(Empresa.CPF);
    contexto.Empresa.TipoLogradouro = Empresa.TIPO_LOGRADOURO;
    contexto.Empresa.Logradouro = Empresa.LOGRADOURO;
    contexto.Empresa.Numero = Empresa.NUMERO;
    contexto.Empresa.Bairro = Empresa.BAIRRO;
    contexto.Empresa.CEP = Empresa.CEP;
    contexto.Empresa.Cidade = Empresa.CIDADE;
    contexto.Empresa.UF = Empresa.UF;
    contexto.Empresa.Complemento = Empresa.COMPLEMENTO;
    return contexto;
}

// Returns false without touching the component when no account is chosen or its record is
// incomplete. With aZerarLista the titles already in the component are dropped, which both callers
// here ask for, so that a run starts from an empty list.
bool TCobrancaBancaria::AlimentaComponenteBoleto(const QString& aCNAB, bool aZerarLista) {
    if (!m_contaEscolhida || !ValidarConta())
        return false;
    talvex::host::ConfigurarBoleto(m_componentes, contextoComponentes(), *m_contas, aCNAB);
    if (aZerarLista)
        m_boleto->ListadeBoletos().Clear();
    for (const QString& i : Instrucoes)
        if (!i.isEmpty())
            ListaInstrucao << i;
    DirLogo = m_componentes.DirLogo;
    return true;
}

// Moves the m_contas cursor, on which conta() and the ini keys depend. The result says whether the
// component could be configured, not whether the account was found: with an incomplete record it
// returns false, yet the account stays selected and its folders and instructions are loaded.
bool TCobrancaBancaria::SelecionarConta(int codcc) {
    m_contaEscolhida = m_contas->Locate(QStringLiteral("CODCC"), codcc);
    if (!m_contaEscolhida)
        return false;
    bool ok = false;
    try {
        ok = AlimentaComponenteBoleto(QString(), true);
    } catch (const std::exception& e) {
        // The error is shown and not passed on, so the folders and instructions below are still
        // loaded for this account.
        ApplicationMessageBox(mensagemDe(e), kTitulo, MB_OK | MB_ICONERROR);
    }
    // The account's folders also while its record is incomplete.
    m_componentes.AplicarPastas(contextoComponentes(), *m_contas);
    DirLogo = m_componentes.DirLogo;
    TCustomIniFile& ini = *m_dados.Ini;
    Instrucoes[0] = ini.ReadString(kBoleto, chaveIni("Instrucao1_"), QString());
    Instrucoes[1] = ini.ReadString(kBoleto, chaveIni("Instrucao2_"), QString());
    Instrucoes[2] = ini.ReadString(kBoleto, chaveIni("Instrucao3_"), QString());
    return ok;
}

// Without a chosen account the key would be built from whichever row the cursor is on, so nothing
// is written.
void TCobrancaBancaria::GravarInstrucoes() {
    if (!m_contaEscolhida)
        return;
    TCustomIniFile& ini = *m_dados.Ini;
    ini.WriteString(kBoleto, chaveIni("Instrucao1_"), Instrucoes[0]);
    ini.WriteString(kBoleto, chaveIni("Instrucao2_"), Instrucoes[1]);
    ini.WriteString(kBoleto, chaveIni("Instrucao3_"), Instrucoes[2]);
}

// Returns the text it has shown; an empty string means the run may go on. Every check runs even
// after one fails, so the user sees all the problems at once. The range test on TipoRemessa is
// what lets criarTitulo index kOcorrenciaDoTipo without testing again.
QString TCobrancaBancaria::ValidarInclusao() {
    QString msg;
    if (!m_contaEscolhida)
        msg += QStringLiteral("\rSelecione o Titular!");
    if (TipoRemessa < 0 || TipoRemessa >= TiposRemessa().size())
        msg += QStringLiteral("\rSelecione o Tipo de Instrução/Remessa!");
    const QString tipoJuros = m_dados.Conexao
                                  ->ExecSQLScalar(QStringLiteral(
                                      R"(select "TIPO_JUROS" from "PARAM_NF" order by "CODPARAM" limit 1)"))
                                  .toString()
                                  .trimmed();
    if (tipoJuros.isEmpty())
        msg += QStringLiteral("\rInformar o Tipo de Juros em Configurações - Parâmetros!");
    // Bank 341 is Itaú. The account fields are read only once an account is chosen; without one,
    // the cursor's row would be judged instead.
    if (m_contaEscolhida && conta("NUMBANCO") == QStringLiteral("341") &&
        TRUVeBancoItau::walletCarriesClientCode(conta("CARTEIRA")) && conta("CODIGO_CLIENTE_BANCO").isEmpty())
        msg += QStringLiteral("\rInforme no cadastro da conta o código do cliente fornecido pelo Itaú: a "
                              "carteira %1 exige esse código!")
                   .arg(conta("CARTEIRA"));
    if (!msg.isEmpty())
        MessageDlg(msg, mtWarning, {mbOK});
    return msg;
}

// Takes the code from the first two characters: "06 - Liquidado" gives 6, and a text that doesn't
// begin with a number falls to toRetornoOutrasOcorrencias, which none of the three groups above
// contains.
TRUVeTipoOcorrencia TCobrancaBancaria::TipoDaOcorrencia(const QString& textoOcorrencia) {
    bool ok = false;
    const int codigo = textoOcorrencia.left(2).toInt(&ok);
    if (!ok)
        return T::toRetornoOutrasOcorrencias;
    // The code is the bank's, in the layout its return files come in.
    const TRUVeLayoutRemessa antes = m_boleto->LayoutRemessa;
    // An account without its own return layout uses the one of its remittances. A value other than
    // 240 or 400 leaves the component's layout as it is.
    const QString ret = conta("CNAB_RET").isEmpty() ? conta("CNAB") : conta("CNAB_RET");
    if (ret == QStringLiteral("240"))
        m_boleto->LayoutRemessa = TRUVeLayoutRemessa::c240;
    else if (ret == QStringLiteral("400"))
        m_boleto->LayoutRemessa = TRUVeLayoutRemessa::c400;
    const T tipo = m_boleto->Banco()->CodOcorrenciaToTipo(codigo);
    // The layout was changed just for the lookup; the remittance to be generated still needs the
    // one the account was configured with.
    m_boleto->LayoutRemessa = antes;
    return tipo;
}

// Returns the reasons for refusing the instalment, empty when it is accepted. The rules are
// independent and may add up: a settled title with k = 1 collects both the "**" and the "***"
// text. An instalment with no occurrence yet has never been answered by the bank, so REGISTRAR
// passes, while BAIXAR and REIMPRIMIR are refused.
QString TCobrancaBancaria::ValidarOcorrencia(const TParcelaBoleto& parcela, bool mostrar) {
    const QString ocorrencia = parcela.TIPO_OCORRENCIA.trimmed();
    const QString motivo = parcela.MOTIVO_OCORRENCIA.left(2);
    const QString nome = parcela.NOME;
    const bool vazia = ocorrencia.isEmpty();
    const T tipo = vazia ? T::toTipoOcorrenciaNenhum : TipoDaOcorrencia(ocorrencia);
    const QString fim = QStringLiteral("\rPortanto não será incluído!\rNome: ") + nome;
    const int k = TipoRemessa;
    QString msg;
    // k from 3 to 6 are the changes and the protest, which need a title the bank has confirmed. A
    // reason of 09 or 11 lifts this rule, but not the others below.
    if (!entradaConfirmada(tipo) && motivo != QStringLiteral("09") && motivo != QStringLiteral("11") &&
        k >= 3 && k <= 6)
        msg += QStringLiteral("*Título com ocorrência %1 não é possível comandar instrução %2.")
                   .arg(ocorrencia, TiposRemessa().value(k)) +
               fim;
    // REGISTRAR is for titles with no occurrence or with a rejected entry. Any other occurrence
    // blocks it, so a title already confirmed isn't sent for registration twice.
    if (!vazia && !entradaRejeitada(tipo) && k == 1)
        msg += QStringLiteral("**Título com ocorrência %1 não é possível comandar instrução REGISTRAR.")
                   .arg(ocorrencia) +
               fim;
    if (liquidadaOuBaixada(tipo))
        msg +=
            QStringLiteral("***Título com ocorrência %1 não é possível comandar instrução.").arg(ocorrencia) +
            fim;
    if ((vazia || entradaRejeitada(tipo)) && (k == 0 || k == 2))
        msg += QStringLiteral(
                   "****Título com ocorrência %1 não é possível comandar instrução BAIXAR ou REIMPRIMIR.")
                   .arg(ocorrencia) +
               fim;
    if (mostrar && !msg.isEmpty())
        MessageDlg(msg, mtWarning, {mbOK});
    return msg;
}

// Reads the lowest CODPARAM row, the same one ValidarInclusao checks for TIPO_JUROS. Without a row
// the defaults of Parametros stand.
TCobrancaBancaria::Parametros TCobrancaBancaria::parametrosNF() {
    Parametros p;
    TDBQuery par(m_dados.Conexao);
    par.SQL.SetText(QStringLiteral(R"(select %1 from "PARAM_NF" order by "CODPARAM" limit 1)")
                        .arg(Tdm::ColunasLegiveis(*m_dados.Conexao, QStringLiteral("PARAM_NF"))));
    par.Open();
    if (!par.IsEmpty()) {
        p.moraDia = par.FieldByName(QStringLiteral("MORA_DIA")).AsFloat();
        p.multaVcto = par.FieldByName(QStringLiteral("MULTA_VCTO")).AsFloat();
        p.tipoJuros = par.FieldByName(QStringLiteral("TIPO_JUROS")).AsString().trimmed();
        p.diasMultaMora = par.FieldByName(QStringLiteral("QTDE_DIAS_MULTA_MORA")).AsInteger();
        p.diasProtesto = par.FieldByName(QStringLiteral("DIAS_PROTESTO")).AsInteger();
    }
    return p;
}

// Finds the highest instalment number of the same origin, which becomes the total on the slip and
// decides whether the document number gets a "/n" suffix. The first origin filled in wins, in the
// order sale, separate receipt, service.
int TCobrancaBancaria::ultimaParcela(const TParcelaBoleto& parcela) {
    const std::pair<const char*, const std::optional<int>*> origens[] = {
        {"CODVENDA", &parcela.CODVENDA},
        {"CODREC_AVULSO", &parcela.CODREC_AVULSO},
        {"CODSERV", &parcela.CODSERV}};
    for (const auto& [coluna, valor] : origens) {
        if (!*valor)
            continue;
        return m_dados.Conexao
            ->ExecSQLScalar(QStringLiteral(R"(select max("PARCELA") from "VCTOVENDA" where "%1" = :origem)")
                                .arg(QString::fromLatin1(coluna)),
                            {{QStringLiteral("origem"), **valor}})
            .toInt();
    }
    // IncluirTitulos catches this and rolls back, so one instalment without an origin stops the
    // whole run. It is called before ValidarOcorrencia, hence also for instalments that would be
    // refused.
    throw EFinanceiro(
        QStringLiteral("A parcela %1 de %2 não tem venda, serviço nem recebimento avulso de origem. "
                       "Corrija a parcela; nenhum título foi incluído.")
            .arg(TParcelaBoleto::Texto(parcela.PARCELA), parcela.NOME));
}

// Picks the first number available: invoice, stored document, sale, service, separate receipt.
// Invoice 4521 of a sale, instalment 2 of 3, gives "S4521/2"; with a single instalment it is
// "S4521". A stored document number gets the prefix but no suffix. With the API the instalment's
// id is used alone, which is unique without prefix or suffix.
QString TCobrancaBancaria::GerarNumeroDocumento(const TParcelaBoleto& linha, int n) {
    if (UsaAPI())
        return QString::number(linha.ID_VCTOVENDA);
    const QString venda = TParcelaBoleto::Texto(linha.CODVENDA), serv = TParcelaBoleto::Texto(linha.CODSERV);
    const QString nf = linha.NF.trimmed(), parcela = TParcelaBoleto::Texto(linha.PARCELA);
    const QString doc = linha.NUMERO_DOC.trimmed();
    const QString prefixo = !venda.isEmpty()  ? QStringLiteral("S")
                            : !serv.isEmpty() ? QStringLiteral("P")
                                              : QStringLiteral("A");
    const QString barra = QStringLiteral("/") + parcela;
    if (!nf.isEmpty())
        return prefixo + nf + (n > 1 ? barra : QString());
    if (!doc.isEmpty())
        return prefixo + doc;
    if (!venda.isEmpty())
        return prefixo + venda + (n > 1 ? barra : QString());
    if (!serv.isEmpty())
        return prefixo + serv + (n > 1 ? barra : QString());
    return prefixo + TParcelaBoleto::Texto(linha.CODREC_AVULSO);
}

// Returns true once the run is committed, even if some instalments were refused; those are
// reported afterwards. The instalments are read again from the database, so the decisions rest on
// their current state and not on what the screen shows.
bool TCobrancaBancaria::IncluirTitulos(const QList<int>& parcelas) {
    if (!ValidarInclusao().isEmpty())
        return false;
    if (parcelas.isEmpty()) {
        MessageDlg(QStringLiteral("Nenhuma parcela para incluir!"), mtWarning, {mbOK});
        return false;
    }
    TDBConnection& db = *m_dados.Conexao;
    QStringList recusas;
    try {
        if (!AlimentaComponenteBoleto(QString(), true))
            return false;
        const QList<TParcelaBoleto> lidas = m_dados.RecebimentosDAO->ConsultarBoletos(parcelas);
        const Parametros p = parametrosNF();
        Grade.clear();
        const int total = int(lidas.size());
        // Locked per bank and account until the run commits: a second workstation waits and then sees ours.
        m_auxNossoNum = ProximoNossoNumero(db, conta("NUMBANCO"), conta("NUMCC"));
        m_somaAgrupado = Currency();
        QList<TParcelaBoleto> aceitas;
        int pos = 0;
        for (const TParcelaBoleto& parcela : lidas) {
            ++pos;
            if (OnProgresso)
                OnProgresso(pos, total);
            const int ultima = ultimaParcela(parcela);
            const QString recusa = ValidarOcorrencia(parcela, false);
            if (!recusa.isEmpty()) {
                recusas << recusa;
                continue;
            }
            // Grouping takes two steps: the loop just adds up, and the single title is created
            // after it, when m_somaAgrupado holds the final total. Each value is rounded to cents
            // before it is added, so the slip equals the sum of the amounts in cents.
            aceitas << parcela;
            if (AgruparBoleto)
                m_somaAgrupado += Currency(RoundTo(parcela.VALOR, -2));
            else
                criarTitulo(parcela, pos - 1, ultima, p);
        }
        // One slip for the group, with the data of the last instalment listed.
        if (AgruparBoleto && !aceitas.isEmpty())
            criarTitulo(lidas.last(), 0, ultimaParcela(lidas.last()), p, aceitas);
        db.Commit();
    } catch (const std::exception& e) {
        // Rolls back first, which also gives up the number lock before the message waits for the
        // user. The lists are emptied because their titles no longer have a counterpart in the
        // database, and m_titulo is reset because it pointed into the cleared list.
        db.Rollback();
        m_boleto->ListadeBoletos().Clear();
        Grade.clear();
        m_titulo = nullptr;
        MessageDlg(QStringLiteral("Erro ao incluir títulos: %1").arg(mensagemDe(e)), mtError, {mbOK});
        m_dados.Parcelas = m_dados.RecebimentosDAO->ConsultarBoletos(parcelas);
        return false;
    }
    // The screen lists the run's instalments as the run left them.
    m_dados.Parcelas = m_dados.RecebimentosDAO->ConsultarBoletos(parcelas);
    IncluirHabilitado = false;
    // The refusals are shown after the commit: a dialog inside the loop would keep the number
    // locked, and other workstations waiting, until somebody answered it.
    for (const QString& recusa : recusas)
        MessageDlg(recusa, mtWarning, {mbOK});
    ShowMessage(QStringLiteral("Inclusão efetuada!"));
    return true;
}

// Creates one title, fills its grid row and stores it. TipoRemessa must already be valid.
// aNumTituloLista is the grid row, ultima the number of instalments, and grupo the members of a
// grouped slip, empty otherwise. The order counts: wallet and amount are set before
// aplicarEncargos, which reads both from the title.
void TCobrancaBancaria::criarTitulo(const TParcelaBoleto& parcela, int aNumTituloLista, int ultima,
                                    const Parametros& p, const QList<TParcelaBoleto>& grupo) {
    TRUVeBoleto& b = *m_boleto;
    const QString banco = conta("NUMBANCO");
    const int kind = TipoRemessa;
    if (kind == 2)
        RemessaHabilitada = false;
    TRUVeTitulo& t = *b.CriarTituloNaLista();
    m_titulo = &t;
    t.OcorrenciaOriginal.Tipo = kOcorrenciaDoTipo[kind];
    const QDate vcto = parcela.VCTO;
    // Only "CONCESSÃO ABATIMENTO" carries the instalment's rebate. The other instructions send
    // zero, so a stored rebate isn't granted by accident.
    if (kind == 5) {
        t.ValorAbatimento = parcela.VALOR_ABATIMENTO;
    } else {
        t.ValorAbatimento = Currency();
        t.DataAbatimento = vcto.addDays(-5);
    }
    // Three distributions are accepted, 0 to 2. Anything else throws, and the run is rolled back.
    t.CarteiraEnvio = enumDe<TRUVeCarteiraEnvio>(conta("TIPO_DISTRIBUICAO"), "TIPO_DISTRIBUICAO", 3);
    if (banco == QStringLiteral("001"))
        t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO");
    else if (banco == QStringLiteral("104"))
        t.LocalPagamento = QStringLiteral("CASAS LOTERICAS, AG.CAIXA E REDE BANCARIA");
    else
        t.LocalPagamento = QStringLiteral("Pagar preferêncialmente nas agências do ") + conta("NOMEBANCO");
    t.SetVencimento(vcto);
    t.DataDocumento = QDate::currentDate();
    t.SetTotalParcelas(ultima);
    t.SetParcela(parcela.PARCELA.value_or(0));
    t.EspecieDoc = conta("ESPECIE_DOCUMENTO");
    t.Aceite = conta("ACEITE") == QStringLiteral("Sim") ? TRUVeAceiteTitulo::atSim : TRUVeAceiteTitulo::atNao;
    t.DataProcessamento = QDateTime::currentDateTime();
    t.SetCarteira(conta("CARTEIRA"));

    const bool jaBoleto = parcela.BOLETO_BANCO;
    QString nosso;
    // An instalment that already has a slip keeps its bank number and document number, so a
    // reprint or an instruction refers to the same title at the bank. A new one takes the number
    // drawn for this run; its own document number is used only if the company asks for it and it
    // isn't blank.
    if (jaBoleto) {
        nosso = parcela.NOSSO_NUMERO;
        t.NumeroDocumento = parcela.NUMERO_DOC;
    } else {
        nosso = QString::number(m_auxNossoNum);
        t.NumeroDocumento = Empresa.BOLETO_USAR_NUMERO_DOC && !parcela.NUMERO_DOC.trimmed().isEmpty()
                                ? parcela.NUMERO_DOC.trimmed()
                                : GerarNumeroDocumento(parcela, ultima);
    }
    const TRUVeTipoCobranca tipo = b.Banco()->TipoCobranca();
    if (UsaAPI() && tipo == TRUVeTipoCobranca::cobBancoob)
        b.Banco()->SetLayoutVersaoArquivo(810);
    if (tipo == TRUVeTipoCobranca::cobBancoC6)
        t.SeuNumero = t.NumeroDocumento;
    // These Itaú wallets carry the company's own number in the barcode: the instalment's, kept once given.
    if (tipo == TRUVeTipoCobranca::cobItau && TRUVeBancoItau::walletCarriesClientCode(t.Carteira()))
        t.SeuNumero =
            parcela.SEU_NUMERO.isEmpty() ? QString::number(parcela.ID_VCTOVENDA) : parcela.SEU_NUMERO;
    t.SetNossoNumero(nosso);
    t.NossoNumeroCorrespondente = parcela.NOSSO_NUMERO_CORRESPONDENTE;
    // A new C6 title carries 0 in place of the number set just above; one that already has a slip
    // keeps its stored number.
    if (tipo == TRUVeTipoCobranca::cobBancoC6 && !jaBoleto)
        t.SetNossoNumero(QStringLiteral("0"));
    const double valor = parcela.VALOR;
    // For a group this is the total of the accepted members, complete by now because the title is
    // created after the loop. Interest in percent is calculated on this amount.
    t.SetValorDocumento(AgruparBoleto ? m_somaAgrupado : Currency(valor));

    preencherSacado(parcela, t);
    aplicarEncargos(parcela, t, p);

    // The customer's standing discount.
    const QString td = parcela.BOLETO_TIPO_DESCONTO.trimmed();
    // Needs both a kind and a positive value. The kind is an ordinal from 0 to 7, and the discount
    // holds until the due date.
    if (!td.isEmpty() && parcela.BOLETO_VALOR_DESCONTO > 0) {
        t.TipoDesconto = enumDe<TRUVeTipoDesconto>(td, "BOLETO_TIPO_DESCONTO", 8);
        t.ValorDesconto = parcela.BOLETO_VALOR_DESCONTO;
        t.DataDesconto = t.Vencimento();
    }
    if (!ListaInstrucao.isEmpty())
        b.AdicionarMensagensPadroes(&t, ListaInstrucao);
    t.QrCode()->txId = parcela.PIX_TXID;
    t.QrCode()->url = parcela.PIX_URL;
    t.QrCode()->emv = parcela.PIX_EMV;
    for (const QString& i : Instrucoes)
        if (!i.isEmpty())
            t.Mensagem << i;

    // Rows follow the position among the instalments read, so the grid is padded up to the one
    // needed. With the second of three refused, rows 0 and 2 are filled and row 1 stays blank.
    while (Grade.size() <= aNumTituloLista)
        Grade << QStringList(Cabecalhos().size(), QString());
    QStringList& linha = Grade[aNumTituloLista];
    linha[0] = QString::number(parcela.CODCLI);
    linha[1] = parcela.RAZAOSOC;
    linha[2] = dataGrade(vcto);
    linha[3] = valorGrade(AgruparBoleto ? m_somaAgrupado.toDouble() : valor);
    linha[4] = t.NumeroDocumento;
    linha[8] = t.NossoNumero();

    // The members of a group all get the same title's data, each with its own share. Without
    // grouping, an instalment that already had a slip is not written, so its stored numbers and
    // links remain.
    if (AgruparBoleto) {
        for (const TParcelaBoleto& membro : grupo)
            gravarBoletoParcela(membro, t, true);
    } else if (!jaBoleto) {
        gravarBoletoParcela(parcela, t, true);
    }
}

// The payer: the instalment's customer, without accents.
void TCobrancaBancaria::preencherSacado(const TParcelaBoleto& parcela, TRUVeTitulo& t) {
    TRUVeSacado& s = t.Sacado();
    const TUtils& u = *m_dados.Utils;
    s.NomeSacado = u.RemoveAcento(parcela.RAZAOSOC);
    // The number of digits decides between person and company; with any other count Pessoa keeps
    // the value it had.
    const int docs = int(digitosDe(parcela.CPF).size());
    if (docs == 11)
        s.Pessoa = TRUVePessoa::pFisica;
    else if (docs == 14)
        s.Pessoa = TRUVePessoa::pJuridica;
    s.CNPJCPF = parcela.CPF;
    s.Logradouro = u.RemoveAcento(parcela.RUA);
    s.Numero = u.RemoveAcento(parcela.NUMERO);
    s.Bairro = u.RemoveAcento(parcela.BAIRRO);
    s.Cidade = u.RemoveAcento(parcela.CIDADE);
    // The state of the register's city; the register's own when it names no city.
    s.UF = parcela.UF_CIDADE.isEmpty() ? parcela.UF : parcela.UF_CIDADE;
    s.CEP = digitosDe(parcela.CEP);
    s.Complemento = parcela.COMPLEMENTO;
    s.Fone = digitosDe(parcela.TEL) + QLatin1Char(' ') + digitosDe(parcela.TEL2) + QLatin1Char(' ') +
             digitosDe(parcela.TEL3);
}

// Interest, fine, protest or write-off as the account and the parameters say; a wallet without registration
// takes them as instructions.
void TCobrancaBancaria::aplicarEncargos(const TParcelaBoleto& parcela, TRUVeTitulo& t, const Parametros& p) {
    const QDate vcto = parcela.VCTO;
    const double valor = parcela.VALOR;
    const QString banco = conta("NUMBANCO");
    // Wallet "SR" has no registration, so its charges travel as printed text; the others get them
    // as fields of the title.
    if (t.Carteira() != QStringLiteral("SR")) {
        t.SetCodigoMora(banco == QStringLiteral("748") ? QString() : QStringLiteral("1"));
        t.ValorMoraJuros = 0;
        t.PercentualMulta = 0;
        // Gives the first positive value in order of precedence: account, instalment, general
        // parameters. A zero means "not set" and passes the turn: 0, 0.05 and 0.03 give 0.05.
        const auto primeiro = [](std::initializer_list<double> l) {
            for (double v : l)
                if (v > 0)
                    return v;
            return 0.0;
        };
        const double taxa = primeiro(
            {m_contas->FieldByName(QStringLiteral("MORA_DIA")).AsFloat(), parcela.MORA_DIA, p.moraDia});
        // PERCENTUAL in either the account or the parameters is enough. The rate is then a
        // percentage per day of the slip's amount: 0.03 on 1000.00 gives 0.30 a day. Otherwise the
        // same rate is taken as an amount of money per day, and the codes say so.
        if (conta("TIPO_JUROS") == QStringLiteral("PERCENTUAL") ||
            p.tipoJuros == QStringLiteral("PERCENTUAL")) {
            t.ValorMoraJuros = t.ValorDocumento().toDouble() * taxa / 100;
        } else {
            t.MultaValorFixo = true;
            t.CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
            t.CodigoMulta = TRUVeCodigoMulta::cmValorFixo;
            t.ValorMoraJuros = taxa;
        }
        t.PercentualMulta = primeiro(
            {m_contas->FieldByName(QStringLiteral("MULTA_VCTO")).AsFloat(), parcela.MULTA_VCTO, p.multaVcto});
        if (t.PercentualMulta > 0 || t.ValorMoraJuros > 0) {
            const int dc = m_contas->FieldByName(QStringLiteral("QTDE_DIAS_MULTA_MORA")).AsInteger();
            // The account's days come first, then the parameters'. With neither set, fine and
            // interest start the day after the due date: account 0 and parameters 5 give five
            // days, 0 and 0 give one.
            const int dias = dc >= 1 ? dc : p.diasMultaMora >= 1 ? p.diasMultaMora : 0;
            t.DataMulta = t.DataMoraJuros = vcto.addDays(dias == 0 ? 1 : dias);
        }
        if (m_contas->FieldByName(QStringLiteral("PROTESTAR_TITULO")).AsBoolean() ||
            (Empresa.BOLETO_PROTESTAR_COM_NF && !parcela.NF.trimmed().isEmpty())) {
            const int dc = m_contas->FieldByName(QStringLiteral("DIAS_PROTESTO")).AsInteger();
            // Same precedence, but with 5 days as the fallback. They are counted as calendar days,
            // matching the plain addDays.
            const int dias = dc >= 1 ? dc : p.diasProtesto >= 1 ? p.diasProtesto : 5;
            t.SetDataProtesto(vcto.addDays(dias));
            t.SetTipoDiasProtesto(TRUVeTipoDiasIntrucao::diCorridos);
        } else if (m_contas->FieldByName(QStringLiteral("BAIXAR_APOS_VENCIMENTO")).AsBoolean()) {
            // Reached only when no protest was scheduled: a title is either protested or written
            // off, the latter 60 days after the due date.
            t.DataBaixa = vcto.addDays(60);
        }
    } else {
        // These texts reach the slip because criarTitulo hands ListaInstrucao to the component
        // after this method returns. A 2% fine on 500.00 reads "Multa de R$ 10,00 após
        // vencimento."
        if (p.multaVcto > 0)
            ListaInstrucao
                << QStringLiteral("Multa de %1 após vencimento.").arg(moeda(valor * p.multaVcto / 100));
        if (p.moraDia > 0)
            ListaInstrucao
                << QStringLiteral("Juros de mora de %1 ao dia.").arg(moeda(valor * p.moraDia / 100));
    }
}

// Stores the title's data on one instalment and records its bank number, inside the run's
// transaction; the commit is left to IncluirTitulos. SQL text and parameter map grow together: a
// column added under a condition must add its parameter under the same one.
void TCobrancaBancaria::gravarBoletoParcela(const TParcelaBoleto& parcela, TRUVeTitulo& t, bool numeroDoc) {
    QString sql = QStringLiteral(
        R"(update "VCTOVENDA" set "NOSSO_NUMERO" = cast(:nosso as numeric), "NOSSO_NUMERO_CORRESPONDENTE" = :corr, )"
        R"("BOLETO_BANCO" = true, "TIPOPAGTO" = :tipopagto, "NUM_BANCO" = :banco, "CARTEIRA" = :carteira, )"
        R"("BOLETO_DISTRIBUICAO" = :distribuicao, "NUM_CONTA" = :conta, "BOLETO_AGRUPADO" = :agrupado, )"
        R"("BOLETO_AGRUPADO_PERCENT" = :percent, "PIX_TXID" = :txid, "PIX_URL" = :url, "PIX_EMV" = :emv, )"
        R"("URL_IMAGEM_BOLETO" = :imagem, "LINHA_DIGITAVEL" = :linha)");
    QVariantMap p;
    const QString nosso = t.NossoNumero();
    // The number is sent as text and cast in the statement; an empty text would make the cast to
    // numeric fail, so it becomes "0".
    p[QStringLiteral("nosso")] = nosso.isEmpty() ? QStringLiteral("0") : nosso;
    p[QStringLiteral("corr")] = t.NossoNumeroCorrespondente;
    // Identifies wallet and account in one text: wallet 109, account 12345 and digit 6 give
    // "BOLETO 109/12345-6".
    p[QStringLiteral("tipopagto")] = QStringLiteral("BOLETO ") + t.Carteira() + QLatin1Char('/') +
                                     conta("NUMCC") + QLatin1Char('-') + conta("CC_DIG");
    p[QStringLiteral("banco")] = conta("NUMBANCO");
    p[QStringLiteral("carteira")] = t.Carteira();
    p[QStringLiteral("distribuicao")] = ordinalDe(conta("TIPO_DISTRIBUICAO"), "TIPO_DISTRIBUICAO");
    p[QStringLiteral("conta")] = conta("NUMCC");
    p[QStringLiteral("agrupado")] = AgruparBoleto;
    // A fraction and not a value up to 100: 100.00 in a group of 400.00 stores 0.25. The test for
    // zero avoids a division by zero, and a slip that isn't grouped stores 0.
    p[QStringLiteral("percent")] =
        AgruparBoleto && m_somaAgrupado.toDouble() != 0 ? parcela.VALOR / m_somaAgrupado.toDouble() : 0.0;
    p[QStringLiteral("txid")] = t.QrCode()->txId;
    p[QStringLiteral("url")] = t.QrCode()->url;
    p[QStringLiteral("emv")] = t.QrCode()->emv;
    // Image address and typeable line are cleared, so those of an earlier slip don't stay beside
    // the new number.
    p[QStringLiteral("imagem")] = QString();
    p[QStringLiteral("linha")] = QString();
    if (numeroDoc) {
        sql += QStringLiteral(R"(, "NUMERO_DOC" = :doc)");
        p[QStringLiteral("doc")] = t.NumeroDocumento;
    }
    // Written only when the title has one, so that an empty value doesn't erase the number already
    // stored for the instalment.
    if (!t.SeuNumero.isEmpty()) {
        sql += QStringLiteral(R"(, "SEU_NUMERO" = :seu)");
        p[QStringLiteral("seu")] = t.SeuNumero;
    }
    sql += QStringLiteral(R"( where "ID_VCTOVENDA" = :id)");
    p[QStringLiteral("id")] = parcela.ID_VCTOVENDA;
    m_dados.Conexao->ExecSQL(sql, p);
    // In the run's transaction: the number is the account's for good once the slip is committed.
    RegistrarNossoNumero(*m_dados.Conexao, conta("NUMBANCO"), conta("NUMCC"),
                         p[QStringLiteral("nosso")].toString());
    // Moves on to the next number in memory, so the next new title of the run gets its own without
    // another query.
    ++m_auxNossoNum;
}

} // namespace talvex::finance
