/*
 * Writes the SOAP messages for the bank's slip services and reads the answers back into the return
 * object. The writer takes address and action from a table of operations, then builds the root
 * element, the header and the DADOS group; RootElement has to run before GerarHeader, which sends
 * the version chosen there. The text of the operation serves as SOAP action, header field and
 * group name, so the three agree. The reader strips the namespace prefixes, narrows its current
 * group step by step, and hands a queried title to lerTitulo.
 */
#include "bankslip/webservices/boleto_w_caixa.h"
#include "platform/base/xml_namespaces.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_soap_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "platform/xml/xml_util.h"

#include <QVariant>

using talvex::bankslip::ws::ServicosSOAP;
using TC = TRUVeTipoCampo;

namespace talvex::bankslip::ws {

// A fixed "14" and fifteen positions, 17 in all. A shorter number is filled on the left and a
// longer one keeps its first fifteen. Writer and reader both use this form.
QString NossoNumeroCaixa(const QString& nossoNumero) {
    return QStringLiteral("14") +
           (nossoNumero.size() >= 15 ? nossoNumero.left(15) : talvex::dfe::padLeft(nossoNumero, 15));
}

QString CodigoSituacaoCaixa(const QString& situacao) {
    const QString s = situacao.toUpper();
    // The first phrase contained in the text wins, so a longer phrase must stand before a shorter
    // one inside it: "LIQUIDADO NO CARTORIO" has to give "10" and would give "06" if "LIQUIDADO"
    // came first.
    static const std::pair<const char*, const char*> kSituacoes[] = {
        {"EM ABERTO", "01"},          {"BAIXA POR DEVOLUCAO", "07"},   {"BAIXA POR ESTORNO", "07"},
        {"BAIXA POR PROTESTO", "13"}, {"ENVIADO AO CARTORIO", "02"},   {"LIQUIDADO NO CARTORIO", "10"},
        {"LIQUIDADO", "06"},          {"TITULO JA PAGO NO DIA", "06"},
    };
    for (const auto& [frase, codigo] : kSituacoes)
        if (s.contains(QLatin1String(frase)))
            return QLatin1String(codigo);
    // An unknown situation gives an empty code; the text itself is still kept by lerTitulo.
    return QString();
}

} // namespace talvex::bankslip::ws

namespace {

const QString kSecaoCaixa = QStringLiteral("TBoletoW_Caixa");
// Each settings lookup in this code asks for the production values, whatever environment the slip
// is configured for.
constexpr TTipoAmbienteWS kProducaoCaixa = TTipoAmbienteWS::tawsProducao;

// Service path, SOAP action and DADOS group of each operation the bus offers.
struct OperacaoCaixa {
    TOperacao operacao;
    // Put after the server and "/sibar/". Registration, change and write-off share one service;
    // the query has its own.
    const char* caminho;
};
constexpr OperacaoCaixa kOperacoes[] = {
    {TOperacao::tpInclui, "ManutencaoCobrancaBancaria/Boleto/Externo"},
    {TOperacao::tpAltera, "ManutencaoCobrancaBancaria/Boleto/Externo"},
    {TOperacao::tpBaixa, "ManutencaoCobrancaBancaria/Boleto/Externo"},
    {TOperacao::tpConsultaDetalhe, "ConsultaCobrancaBancaria/Boleto"},
};

// Null means the operation is not offered. The pointer is into the constant table, so the caller
// does not own it.
const OperacaoCaixa* operacaoCaixa(TOperacao op) {
    for (const OperacaoCaixa& o : kOperacoes)
        if (o.operacao == op)
            return &o;
    return nullptr;
}

// The query goes by the text of the list query: the bus names both "CONSULTA_BOLETO".
QString textoOperacao(TOperacao op) {
    return RUVeBoletoConversao::OperacaoToStr(op == TOperacao::tpConsultaDetalhe ? TOperacao::tpConsulta
                                                                                 : op);
}

QString especieCaixa(const QString& especie) {
    // The position is the code: "DM" is second and gives "02", "CPR" is 25th and gives "25". A new
    // entry in the middle would shift the codes after it.
    static const char* const kEspecies[] = {"CH",  "DM",  "DMI", "DS",  "DSI", "DR", "LC", "NCC", "NCE",
                                            "NCI", "NCR", "NP",  "NPR", "TM",  "TS", "NS", "RC",  "FAT",
                                            "ND",  "AP",  "ME",  "PC",  "NF",  "DD", "CPR"};
    for (int i = 0; i < int(std::size(kEspecies)); ++i)
        if (especie.compare(QLatin1String(kEspecies[i]), Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    // A kind that is not listed, or an empty one, is sent as "99".
    return QStringLiteral("99");
}

// Centavos of an amount, in 64 bits: the bus takes fifteen digits.
qint64 centavos(const Currency& valor) {
    const qint64 raw = valor.raw();
    // The raw value counts ten-thousandths, so 1.2350 is 12350 and (12350 + 50) / 100 gives 124.
    // Negative amounts are rounded on their absolute value, so halves move away from zero on both
    // sides.
    return raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
}

} // namespace

// Lays out the authentication text in fixed widths without separators: 7 for the beneficiary, 17
// for the slip number, 8 for the due date, 15 for the centavos and 14 for the CNPJ, 61 in all. A
// field of another width would shift the ones after it, so values that do not fit are refused
// rather than cut.
QString TBoletoW_Caixa::TextoHash() const {
    if (!FTitulo)
        return QString();
    const TOperacao op = Operacao();
    TRUVeCedente& ced = *FBoleto->Cedente();
    bool ok = false;
    const qint64 codigo = ced.CodigoCedente.trimmed().toLongLong(&ok);
    // Both limits matter: arg() fills up to seven digits but does not shorten, and a minus sign
    // would take the place of a digit.
    if (!ok || codigo < 0 || codigo > 9999999)
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": o código do beneficiário \"%1\" não é um número de até 7 dígitos; corrija o "
                           "Código do Cedente da conta.")
                .arg(ced.CodigoCedente));
    const QString nn = FTitulo->NossoNumero().size() == 17
                           ? FTitulo->NossoNumero()
                           : talvex::bankslip::ws::NossoNumeroCaixa(FTitulo->NossoNumero());
    const QString cnpj = talvex::dfe::padLeft(talvex::dfe::onlyDigits(ced.CNPJCPF()), 14).right(14);
    // Code 123456 becomes "0123456".
    const QString cod = QStringLiteral("%1").arg(codigo, 7, 10, QLatin1Char('0'));
    if (op == TOperacao::tpInclui || op == TOperacao::tpAltera) {
        const qint64 c = centavos(FTitulo->ValorDocumento());
        if (c < 0 || c > 999999999999999LL)
            throw ERUVeBoletoWSException(
                ClassName() + QStringLiteral(": o valor do título não cabe nos 15 dígitos do banco."));
        // A due date of 5 March 2024 and 150.50 give "05032024" and "000000000015050".
        return cod + nn + FTitulo->Vencimento().toString(QStringLiteral("ddMMyyyy")) +
               QStringLiteral("%1").arg(c, 15, 10, QLatin1Char('0')) + cnpj;
    }
    if (op == TOperacao::tpBaixa || op == TOperacao::tpConsultaDetalhe)
        return cod + nn + QString(8 + 15, QLatin1Char('0')) + cnpj;
    return QString();
}

void TBoletoW_Caixa::DefinirSoapEnvelopeAtributtes(QString& AAtributos) {
    // Just the envelope prefix is declared here; RootElement declares the service prefix and "sib"
    // on the element that uses them.
    AAtributos = QStringLiteral("xmlns:soapenv=\"" TALVEX_XMLNS_SOAP11 "\"");
}

void TBoletoW_Caixa::DefinirURL() {
    // Address and action come from the same table lookup, so they are set together.
    DefinirServicoEAction();
}

void TBoletoW_Caixa::DefinirServicoEAction() {
    const TOperacao op = Operacao();
    // The list query has its own refusal, which names the operation to use instead.
    if (op == TOperacao::tpConsulta)
        throw ERUVeBoletoWSException(kMetodoNaoImplementado.arg(QStringLiteral("tpConsulta")) +
                                     QStringLiteral("utilizar tpConsultaDetalhe."));
    const OperacaoCaixa* o = operacaoCaixa(op);
    // This must not return, since the row is read just below.
    if (!o)
        operacaoNaoImplementada();
    const QString servidor = ServicosSOAP::Valor(kSecaoCaixa, QStringLiteral("Servidor"), kProducaoCaixa);
    // A missing server leaves the address empty instead of turning it into a bare "/sibar/..."
    // path.
    FPServico =
        servidor.isEmpty() ? QString() : servidor + QStringLiteral("/sibar/") + QLatin1String(o->caminho);
    FPURL->URLProducao = FPServico;
    FPSoapAction = textoOperacao(op);
}

// Sets the version, the prefixes and the opening and closing names of the root. Both namespaces
// are required settings, each with its own error message.
void TBoletoW_Caixa::RootElement() {
    const TOperacao op = Operacao();
    if (op == TOperacao::tpConsulta || !operacaoCaixa(op))
        DefinirServicoEAction(); // refuses, before anything is written
    const bool consulta = op == TOperacao::tpConsultaDetalhe;
    // The query has its own version. For the other operations the Pix indicator decides: 3.2 with
    // it, 3.0 without.
    FPVersaoServico = consulta                                       ? QStringLiteral("5.4")
                      : FBoleto->Cedente()->CedenteWS().IndicadorPix ? QStringLiteral("3.2")
                                                                     : QStringLiteral("3.0");
    const QString prefixo =
        consulta ? QStringLiteral("consultacobrancabancaria") : QStringLiteral("manutencaocobrancabancaria");
    const QString ns = ServicosSOAP::Exigir(
        kSecaoCaixa, consulta ? QStringLiteral("NamespaceConsulta") : QStringLiteral("NamespaceManutencao"),
        kProducaoCaixa, QStringLiteral("O namespace do serviço da Caixa não está configurado."));
    const QString sib =
        ServicosSOAP::Exigir(kSecaoCaixa, QStringLiteral("NamespaceBarramento"), kProducaoCaixa,
                             QStringLiteral("O namespace do barramento da Caixa não está configurado."));
    // The three values go in with one arg call, so a "%" inside a namespace is not taken for a
    // marker.
    FPRootElement =
        prefixo + QStringLiteral(":SERVICO_ENTRADA xmlns:%1=\"%2\" xmlns:sib=\"%3\"").arg(prefixo, ns, sib);
    // The closing name has no attributes, as XML allows them in the opening tag alone.
    FPCloseRootElement = prefixo + QStringLiteral(":SERVICO_ENTRADA");
}

// Opens and closes the header group; a name starting with "/" closes it.
void TBoletoW_Caixa::GerarHeader() {
    TRUVeCedente& ced = *FBoleto->Cedente();
    // The beneficiary's own ClientID comes first. The configured user is a fallback, and having
    // neither is an error.
    QString usuario = ced.CedenteWS().ClientID();
    if (usuario.isEmpty())
        usuario = ServicosSOAP::Exigir(kSecaoCaixa, QStringLiteral("UsuarioServico"), kProducaoCaixa,
                                       QStringLiteral("O usuário do serviço (ClientID) do beneficiário está "
                                                      "vazio e não há usuário padrão configurado."));
    FGerador.wGrupo(QStringLiteral("sib:HEADER"));
    FGerador.wCampo(TC::tcStr, QStringLiteral("#01"), QStringLiteral("VERSAO"), 1, 10, 1, FPVersaoServico);
    // The authentication text is empty without a title, so the field is left out in that case.
    if (FTitulo)
        FGerador.wCampo(TC::tcStr, QStringLiteral("#02"), QStringLiteral("AUTENTICACAO"), 1, 64, 1, Hash());
    FGerador.wCampo(TC::tcStr, QStringLiteral("#03"), QStringLiteral("USUARIO_SERVICO"), 1, 8, 1, usuario);
    // Same text as the SOAP action and the group inside DADOS.
    FGerador.wCampo(TC::tcStr, QStringLiteral("#04"), QStringLiteral("OPERACAO"), 1, 50, 1,
                    textoOperacao(Operacao()));
    FGerador.wCampo(TC::tcStr, QStringLiteral("#05"), QStringLiteral("SISTEMA_ORIGEM"), 1, 5, 1,
                    QStringLiteral("SIGCB"));
    FGerador.wCampo(TC::tcStr, QStringLiteral("#06"), QStringLiteral("UNIDADE"), 1, 4, 1, ced.Agencia());
    // Fourteen digits, in the format LerRetorno uses for the bank's time.
    FGerador.wCampo(TC::tcStr, QStringLiteral("#07"), QStringLiteral("DATA_HORA"), 14, 14, 1,
                    FBoleto->Now().toString(QStringLiteral("yyyyMMddHHmmss")));
    FGerador.wGrupo(QStringLiteral("/sib:HEADER"));
}

void TBoletoW_Caixa::GerarDados() {
    FGerador.wGrupo(QStringLiteral("DADOS"));
    // Without a title, DADOS is still opened and closed, but stays empty.
    if (FTitulo) {
        const TOperacao op = Operacao();
        // For a detail query this is the text of the list query, as textoOperacao explains.
        const QString grupo = textoOperacao(op);
        FGerador.wGrupo(grupo);
        FGerador.wCampo(TC::tcStr, QStringLiteral("#10"), QStringLiteral("CODIGO_BENEFICIARIO"), 7, 7, 1,
                        FBoleto->Cedente()->CodigoCedente);
        // Registration and change send the whole title; write-off and query need its number alone.
        if (op == TOperacao::tpInclui || op == TOperacao::tpAltera)
            gerarTitulo();
        else
            FGerador.wCampo(TC::tcStr, QStringLiteral("#11"), QStringLiteral("NOSSO_NUMERO"), 17, 17, 1,
                            talvex::bankslip::ws::NossoNumeroCaixa(FTitulo->NossoNumero()));
        FGerador.wGrupo(QLatin1Char('/') + grupo);
    }
    FGerador.wGrupo(QStringLiteral("/DADOS"));
}

// Writes the TITULO group for registration and change. The two differ in a few fields, written for
// registration only, and the Pix indicator adds the hybrid type and limits the discounts.
void TBoletoW_Caixa::gerarTitulo() {
    TRUVeTitulo& t = *FTitulo;
    TGerador& g = FGerador;
    const bool inclui = Operacao() == TOperacao::tpInclui;
    const bool pix = FBoleto->Cedente()->CedenteWS().IndicadorPix;
    const auto campo = [&g](TC tipo, const char* tag, int min, int max, const QVariant& v) {
        g.wCampo(tipo, QString(), QLatin1String(tag), min, max, 1, v);
    };
    // Tag and format change together: an amount goes in VALOR as tcDe2, a rate in PERCENTUAL as
    // tcDe4. lerTitulo reads the two tags with the same types.
    const auto valorOuPercentual = [&](bool valor, double v) {
        if (valor)
            campo(TC::tcDe2, "VALOR", 1, 15, v);
        else
            campo(TC::tcDe4, "PERCENTUAL", 1, 15, v);
    };
    g.wGrupo(QStringLiteral("TITULO"));
    campo(TC::tcStr, "NOSSO_NUMERO", 17, 17, talvex::bankslip::ws::NossoNumeroCaixa(t.NossoNumero()));
    if (pix)
        campo(TC::tcStr, "TIPO", 7, 7, QStringLiteral("HIBRIDO"));
    campo(TC::tcStr, "NUMERO_DOCUMENTO", 11, 11, t.NumeroDocumento);
    campo(TC::tcDat, "DATA_VENCIMENTO", 10, 10, t.Vencimento());
    campo(TC::tcDe2, "VALOR", 1, 15, t.ValorDocumento().toDouble());
    campo(TC::tcStr, "TIPO_ESPECIE", 2, 2, especieCaixa(t.EspecieDoc));
    campo(TC::tcStr, "FLAG_ACEITE", 1, 1,
          QString::fromLatin1(t.Aceite == TRUVeAceiteTitulo::atSim ? "S" : "N"));
    // The issue date is set once, at registration, and is not part of a change.
    if (inclui)
        campo(TC::tcDat, "DATA_EMISSAO", 10, 10, t.DataDocumento);

    g.wGrupo(QStringLiteral("JUROS_MORA"));
    campo(TC::tcStr, "TIPO", 1, 20, RUVeBoletoConversao::CodigoJurosToStr(t.CodigoMoraJuros));
    // An exempt title has no day on which interest starts, so the date is left out.
    if (t.CodigoMoraJuros != TRUVeCodigoJuros::cjIsento)
        campo(TC::tcDat, "DATA", 10, 10, t.DataMoraJuros);
    valorOuPercentual(t.CodigoMoraJuros != TRUVeCodigoJuros::cjTaxaMensal, t.ValorMoraJuros);
    g.wGrupo(QStringLiteral("/JUROS_MORA"));

    campo(TC::tcDe2, "VALOR_ABATIMENTO", 1, 15, t.ValorAbatimento.toDouble());

    g.wGrupo(QStringLiteral("POS_VENCIMENTO"));
    // Both protest codes, running days and working days, give the same action; the title supplies
    // the number of days.
    if (t.CodigoNegativacao == TRUVeCodigoNegativacao::cnProtestarCorrido ||
        t.CodigoNegativacao == TRUVeCodigoNegativacao::cnProtestarUteis) {
        campo(TC::tcStr, "ACAO", 1, 20, QStringLiteral("PROTESTAR"));
        campo(TC::tcInt, "NUMERO_DIAS", 3, 3, t.DiasDeProtesto());
    } else {
        // Any other code means return after the due date. A slip due on 10 May with DataBaixa on 9
        // June gives 30 days; a missing date, or one not after the due date, gives 0.
        const qint64 dias = t.DataBaixa.isValid() && t.Vencimento().isValid() && t.DataBaixa > t.Vencimento()
                                ? t.Vencimento().daysTo(t.DataBaixa)
                                : 0;
        campo(TC::tcStr, "ACAO", 1, 20, QStringLiteral("DEVOLVER"));
        campo(TC::tcInt, "NUMERO_DIAS", 3, 3, int(dias));
    }
    g.wGrupo(QStringLiteral("/POS_VENCIMENTO"));

    if (inclui)
        campo(TC::tcStr, "CODIGO_MOEDA", 2, 2, QStringLiteral("9"));

    const TRUVeSacado& s = t.Sacado();
    // A natural person's name goes in NOME and any other in RAZAO_SOCIAL; payer and guarantor
    // share the rule.
    const auto nome = [&](TRUVePessoa pessoa, const QString& n) {
        campo(TC::tcStr, pessoa == TRUVePessoa::pFisica ? "NOME" : "RAZAO_SOCIAL", 1, 40, n);
    };
    g.wGrupo(QStringLiteral("PAGADOR"));
    // The payer's document identifies the slip's debtor at registration; a change sends name and
    // address without it.
    if (inclui)
        g.wCampoCNPJCPF(QString(), QString(), s.CNPJCPF);
    nome(s.Pessoa, s.NomeSacado);
    g.wGrupo(QStringLiteral("ENDERECO"));
    campo(TC::tcStr, "LOGRADOURO", 1, 40, s.Logradouro);
    campo(TC::tcStr, "BAIRRO", 1, 15, s.Bairro);
    campo(TC::tcStr, "CIDADE", 1, 15, s.Cidade);
    campo(TC::tcStr, "UF", 2, 2, s.UF);
    campo(TC::tcStr, "CEP", 8, 8, s.CEP);
    g.wGrupo(QStringLiteral("/ENDERECO"));
    g.wGrupo(QStringLiteral("/PAGADOR"));

    // The document decides: a guarantor with a name but no document is not written.
    if (!s.SacadoAvalista.CNPJCPF.trimmed().isEmpty()) {
        g.wGrupo(QStringLiteral("SACADOR_AVALISTA"));
        g.wCampoCNPJCPF(QString(), QString(), s.SacadoAvalista.CNPJCPF);
        nome(s.SacadoAvalista.Pessoa, s.SacadoAvalista.NomeAvalista);
        g.wGrupo(QStringLiteral("/SACADOR_AVALISTA"));
    }
    // Needs both an amount and a valid date, so a fine without a start date is not sent.
    if (t.PercentualMulta > 0 && t.DataMulta.isValid()) {
        g.wGrupo(QStringLiteral("MULTA"));
        campo(TC::tcDat, "DATA", 10, 10, t.DataMulta);
        valorOuPercentual(t.MultaValorFixo, t.PercentualMulta);
        g.wGrupo(QStringLiteral("/MULTA"));
    }
    // The second discount is handled inside this block, so it is sent only together with a first
    // one.
    if (t.ValorDesconto > Currency(0)) {
        g.wGrupo(QStringLiteral("DESCONTOS"));
        g.wGrupo(QStringLiteral("DESCONTO"));
        campo(TC::tcDat, "DATA", 10, 10, t.DataDesconto);
        // The type is chosen for each discount by its own field, so one may be an amount and the
        // other a rate.
        valorOuPercentual(t.TipoDesconto == TRUVeTipoDesconto::tdValorFixoAteDataInformada, t.ValorDesconto);
        g.wGrupo(QStringLiteral("/DESCONTO"));
        // The hybrid slip takes one discount only.
        if (t.ValorDesconto2 > Currency(0) && !pix) {
            g.wGrupo(QStringLiteral("DESCONTO"));
            campo(TC::tcDat, "DATA", 10, 10, t.DataDesconto2);
            valorOuPercentual(t.TipoDesconto2 == TRUVeTipoDesconto::tdValorFixoAteDataInformada,
                              t.ValorDesconto2);
            g.wGrupo(QStringLiteral("/DESCONTO"));
        }
        g.wGrupo(QStringLiteral("/DESCONTOS"));
    }
    if (t.ValorIOF > Currency(0))
        campo(TC::tcDe2, "VALOR_IOF", 1, 15, t.ValorIOF.toDouble());
    // Optional field: an empty SeuNumero writes no tag.
    if (!t.SeuNumero.isEmpty())
        campo(TC::tcStr, "IDENTIFICACAO_EMPRESA", 1, 25, t.SeuNumero);
    // Shared by both message groups. Blank lines are skipped, so the number of MENSAGEM tags may
    // be lower than the number of lines.
    const auto mensagens = [&](const char* grupo, const QStringList& linhas) {
        g.wGrupo(QLatin1String(grupo));
        g.wGrupo(QStringLiteral("MENSAGENS"));
        for (const QString& l : linhas)
            if (!l.trimmed().isEmpty())
                campo(TC::tcStr, "MENSAGEM", 1, 40, l);
        g.wGrupo(QStringLiteral("/MENSAGENS"));
        g.wGrupo(QLatin1Char('/') + QLatin1String(grupo));
    };
    if (!t.Mensagem.isEmpty())
        mensagens("FICHA_COMPENSACAO", t.Mensagem);
    // The first instruction decides for all three; empty ones after it are dropped by the helper.
    if (!t.Instrucao1.isEmpty())
        mensagens("RECIBO_PAGADOR", {t.Instrucao1, t.Instrucao2, t.Instrucao3});

    g.wGrupo(QStringLiteral("PAGAMENTO"));
    // Zero means the title sets no number of payments, and one is sent in its place.
    campo(TC::tcInt, "QUANTIDADE_PERMITIDA", 1, 2, t.QtdePagamentoParcial == 0 ? 1 : t.QtdePagamentoParcial);
    campo(TC::tcStr, "TIPO", 1, 20, RUVeBoletoConversao::TipoPagamentoToStr(t.TipoPagamento));
    // Limits go as amounts or as percentages, not both. One amount above zero selects the amounts
    // for the pair; otherwise the percentages are sent, even when they are zero.
    if (t.ValorMinPagamento > Currency(0) || t.ValorMaxPagamento > Currency(0)) {
        campo(TC::tcDe2, "VALOR_MINIMO", 1, 15, t.ValorMinPagamento.toDouble());
        campo(TC::tcDe2, "VALOR_MAXIMO", 1, 15, t.ValorMaxPagamento.toDouble());
    } else {
        campo(TC::tcDe4, "PERCENTUAL_MINIMO", 1, 15, t.PercentualMinPagamento.toDouble());
        campo(TC::tcDe4, "PERCENTUAL_MAXIMO", 1, 15, t.PercentualMaxPagamento.toDouble());
    }
    g.wGrupo(QStringLiteral("/PAGAMENTO"));
    g.wGrupo(QStringLiteral("/TITULO"));
}

void TBoletoW_Caixa::DefinirEnvelopeSoap() {
    FPEnvelopeSoap = envelopar(QString());
}

// ---------------------------------------------------------------------------------------------------------------
// Reader

QString TRetornoEnvio_Caixa::NossoNumeroEsperado() const {
    // Uses the writer's conversion, so the title's number has the form in which it was sent. A
    // title must be set.
    return talvex::bankslip::ws::NossoNumeroCaixa(FRUVeTitulo->NossoNumero());
}

// Returns false through recusar when the answer is not from this service; a bank error code still
// counts as read and is left in the return fields.
bool TRetornoEnvio_Caixa::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS& r = *ARetornoWS;
    TLeitor& l = FLeitor;
    // The bank may choose its own namespace prefixes. The lookups below use bare tag names, so the
    // prefixes go first.
    l.Arquivo = talvex::bankslip::ws::SemPrefixos(l.Arquivo);
    l.Grupo = l.Arquivo;
    r.HTTPResultCode = FHTTPResultCode;
    r.JSONEnvio = FEnvWS;
    // Starting value, replaced below only when the answer names an operation that can be
    // converted.
    r.Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    if (l.rExtrai(1, QStringLiteral("SERVICO_SAIDA")).isEmpty())
        return recusar(ARetornoWS,
                       QStringLiteral("A resposta do banco não traz o elemento \"SERVICO_SAIDA\"."));
    const auto s = [&l](const char* tag) { return l.rCampo(TC::tcStr, QLatin1String(tag)).toString(); };
    // Undoes the narrowing to SERVICO_SAIDA, so the return code and message are looked for in the
    // whole answer.
    l.Grupo = l.Arquivo;
    r.CodRetorno = s("COD_RETORNO");
    r.OriRetorno = s("ORIGEM_RETORNO");
    r.MsgRetorno = s("MSG_RETORNO");

    // The header is optional: without it these fields keep their values and reading goes on.
    if (!l.rExtrai(1, QStringLiteral("HEADER")).isEmpty()) {
        r.Header.Versao = s("VERSAO");
        r.Header.Autenticacao = s("AUTENTICACAO");
        r.Header.Usuario_Servico = s("USUARIO_SERVICO");
        r.Header.Usuario = s("USUARIO");
        bool ok = false;
        const TOperacao op = RUVeBoletoConversao::StrToOperacao(ok, s("OPERACAO"));
        if (ok)
            r.Header.Operacao = op;
        r.Header.Indice = l.rCampo(TC::tcInt, QStringLiteral("INDICE")).toInt();
        r.Header.Sistema_Origem = s("SISTEMA_ORIGEM");
        r.Header.SetAgencia(s("UNIDADE"));
        r.Header.Id_Origem = s("IDENTIFICADOR_ORIGEM");
        // Text in another format gives an invalid date and time, not an error.
        r.Header.Data_Hora = QDateTime::fromString(s("DATA_HORA"), QStringLiteral("yyyyMMddHHmmss"));
        r.Header.Id_Processo = s("ID_PROCESSO");
    }
    // An answer without DADOS is complete as it is, with the code and message already stored.
    if (l.rExtrai(1, QStringLiteral("DADOS")).isEmpty())
        return true;
    r.DadosRet.Excecao = s("EXCECAO");
    // The bank's own control data, read from its group and not from the start of the answer, where
    // tags of the same name may stand.
    if (!l.rExtrai(2, QStringLiteral("CONTROLE_NEGOCIAL")).isEmpty()) {
        TRUVeBoletoControleNegocial& c = r.DadosRet.ControleNegocial;
        c.OriRetorno = s("ORIGEM_RETORNO");
        c.CodRetorno = s("COD_RETORNO");
        c.NSU = s("NSU");
        // Narrows the group once more, so the three fields above must be read before it.
        if (!l.rExtrai(3, QStringLiteral("MENSAGENS")).isEmpty())
            c.Retorno = s("RETORNO");
    }
    if (!l.rExtrai(2, QStringLiteral("COMPROVANTE")).isEmpty()) {
        r.DadosRet.Comprovante.Data = l.rCampo(TC::tcDat, QStringLiteral("DATA")).toDate();
        r.DadosRet.Comprovante.Hora = s("HORA");
    }
    const bool pix = FRUVeBoleto->Cedente()->CedenteWS().IndicadorPix;
    // The three groups carry the same fields, and the first one found ends the search.
    for (const char* g : {"INCLUI_BOLETO", "BAIXA_BOLETO", "ALTERA_BOLETO"}) {
        if (l.rExtrai(2, QLatin1String(g)).isEmpty())
            continue;
        r.DadosRet.IDBoleto.CodBarras = s("CODIGO_BARRAS");
        r.DadosRet.IDBoleto.LinhaDig = s("LINHA_DIGITAVEL");
        r.DadosRet.IDBoleto.NossoNum = s("NOSSO_NUMERO");
        r.DadosRet.IDBoleto.URL = s("URL");
        // The QR text is kept with the title, not with the slip's identifiers, and only for
        // accounts with the Pix indicator.
        if (pix)
            r.DadosRet.TituloRet.EMV = s("QRCODE");
        break;
    }
    // The order matters: the second call looks inside the group found by the first, and lerTitulo
    // expects the reader to stand on TITULO.
    if (!l.rExtrai(2, QStringLiteral("CONSULTA_BOLETO")).isEmpty() &&
        !l.rExtrai(3, QStringLiteral("TITULO")).isEmpty())
        lerTitulo(r, pix);
    return true;
}

// Reads a queried title in two passes: first its own fields, from a copy without the inner groups,
// then each group by itself. The reader's current group is shared state, so each step sets it
// before reading.
void TRetornoEnvio_Caixa::lerTitulo(TRUVeBoletoRetornoWS& r, bool pix) {
    TLeitor& l = FLeitor;
    TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    const auto s = [&l](const char* tag) { return l.rCampo(TC::tcStr, QLatin1String(tag)).toString(); };
    const auto d = [&l](const char* tag) { return l.rCampo(TC::tcDat, QLatin1String(tag)).toDate(); };
    const auto v = [&l](const char* tag) {
        return Currency(l.rCampo(TC::tcDe2, QLatin1String(tag)).toDouble());
    };
    const auto p = [&l](const char* tag) { return l.rCampo(TC::tcDe4, QLatin1String(tag)).toDouble(); };
    // The title's own fields come before its groups: read them with the groups cut out.
    const QString titulo = l.Grupo;
    QString proprio = titulo;
    // VALOR, TIPO and DATA occur in several groups. If the title had no VALOR of its own, the one
    // in JUROS_MORA could be taken for it, so the groups are cut out first.
    for (const char* g : {"JUROS_MORA", "POS_VENCIMENTO", "PAGADOR", "SACADOR_AVALISTA", "MULTA", "DESCONTOS",
                          "FICHA_COMPENSACAO", "RECIBO_PAGADOR", "PAGAMENTO"}) {
        const QString grupo = talvex::bankslip::ws::ConteudoElemento(proprio, QLatin1String(g));
        // An absent group gives empty text, and there is nothing to cut.
        if (!grupo.isEmpty())
            proprio.replace(grupo, QString());
    }
    l.Grupo = proprio;
    const QString situacao = s("SITUACAO");
    // Replaces the text that LerRetorno took from MENSAGENS: for a query, the situation is the
    // result of interest.
    r.DadosRet.ControleNegocial.Retorno = situacao;
    t.EstadoTituloCobranca = situacao;
    t.CodigoEstadoTituloCobranca = talvex::bankslip::ws::CodigoSituacaoCaixa(situacao);
    t.NumeroDocumento = s("NUMERO_DOCUMENTO");
    t.Vencimento = d("DATA_VENCIMENTO");
    t.ValorDocumento = v("VALOR");
    t.EspecieDoc = s("TIPO_ESPECIE");
    // Any value but "S", including a missing tag, counts as not accepted.
    t.Aceite = s("FLAG_ACEITE") == QLatin1String("S") ? TRUVeAceiteTitulo::atSim : TRUVeAceiteTitulo::atNao;
    t.DataDocumento = d("DATA_EMISSAO");
    // One date is read for both fields.
    t.DataRegistro = t.DataDocumento;
    t.ValorAbatimento = v("VALOR_ABATIMENTO");
    t.EspecieMod = s("CODIGO_MOEDA");
    t.ValorIOF = v("VALOR_IOF");
    t.SeuNumero = s("IDENTIFICACAO_EMPRESA");
    t.CodBarras = s("CODIGO_BARRAS");
    t.LinhaDig = s("LINHA_DIGITAVEL");
    t.URL = s("URL");
    t.ValorPago = v("VALOR_PAGO");
    const QDateTime pago = l.rCampo(TC::tcDatHor, QStringLiteral("DATA_HORA_PAGAMENTO")).toDateTime();
    // The payment time fills both the credit date and the write-off date; the hour is dropped.
    t.DataCredito = pago.date();
    t.DataBaixa = pago.date();
    if (pix)
        t.EMV = s("QRCODE");

    // Goes back to the whole title before each search, since the previous group has narrowed the
    // reader. When it returns true, the readers above work inside the group just found.
    const auto grupo = [&](const char* g, int nivel = 4) {
        l.Grupo = titulo;
        l.rExtrai(3, QStringLiteral("TITULO"));
        return !l.rExtrai(nivel, QLatin1String(g)).isEmpty();
    };
    bool ok = false;
    if (grupo("JUROS_MORA")) {
        t.CodigoMoraJuros = RUVeBoletoConversao::StrToCodigoJuros(ok, s("TIPO"));
        t.DataMoraJuros = d("DATA");
        t.ValorMoraJuros =
            t.CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia ? v("VALOR") : Currency(p("PERCENTUAL"));
    }
    if (grupo("POS_VENCIMENTO")) {
        t.CodigoNegativacao = RUVeBoletoConversao::StrToCodigoNegativacao(ok, s("ACAO"));
        // The bank uses one tag for the days of either action, so this also holds the days of a
        // DEVOLVER.
        t.DiasDeProtesto = l.rCampo(TC::tcInt, QStringLiteral("NUMERO_DIAS")).toInt();
    }
    if (grupo("PAGADOR")) {
        t.Sacado.CNPJCPF = l.rCampoCNPJCPF();
        // Mirrors the writer: NOME for a person, RAZAO_SOCIAL when that is empty.
        t.Sacado.NomeSacado = s("NOME").isEmpty() ? s("RAZAO_SOCIAL") : s("NOME");
        // Comes after the name and document, because from here on the reader sees the address
        // alone.
        if (!l.rExtrai(5, QStringLiteral("ENDERECO")).isEmpty()) {
            t.Sacado.Logradouro = s("LOGRADOURO");
            t.Sacado.Bairro = s("BAIRRO");
            t.Sacado.Cidade = s("CIDADE");
            t.Sacado.UF = s("UF");
            t.Sacado.CEP = s("CEP");
        }
    }
    if (grupo("SACADOR_AVALISTA")) {
        t.SacadoAvalista.CNPJCPF = l.rCampoCNPJCPF();
        t.SacadoAvalista.NomeAvalista = s("NOME").isEmpty() ? s("RAZAO_SOCIAL") : s("NOME");
    }
    if (grupo("MULTA")) {
        t.DataMulta = d("DATA");
        // One field holds either form and CodigoMulta tells them apart. With VALOR missing or
        // zero, a PERCENTUAL of 2 is stored as 2 with the percentage code.
        t.PercentualMulta = v("VALOR").toDouble();
        t.CodigoMulta = TRUVeCodigoMulta::cmValorFixo;
        if (t.PercentualMulta == 0) {
            t.PercentualMulta = p("PERCENTUAL");
            t.CodigoMulta = TRUVeCodigoMulta::cmPercentual;
        }
    }
    if (grupo("DESCONTOS")) {
        // Kept because each pass narrows the reader to one DESCONTO; the next pass has to start
        // from the full list.
        const QString descontos = l.Grupo;
        // The title has two discount slots, so at most two are read.
        for (int i = 1; i <= 2; ++i) {
            l.Grupo = descontos;
            if (l.rExtrai(5, QStringLiteral("DESCONTO"), QString(), i).isEmpty())
                break;
            const QDate data = d("DATA");
            Currency valor = v("VALOR");
            // A discount given as a percentage keeps its percentage, in the value, as a percentage code.
            TRUVeCodigoDesconto codigo = TRUVeCodigoDesconto::cdValorFixo;
            if (valor == Currency(0)) {
                valor = Currency(p("PERCENTUAL"));
                codigo = TRUVeCodigoDesconto::cdPercentual;
            }
            (i == 1 ? t.DataDesconto : t.DataDesconto2) = data;
            (i == 1 ? t.ValorDesconto : t.ValorDesconto2) = valor;
            // A discount of zero leaves the code alone. The title has one code for both slots, so
            // the last one with a value sets it.
            if (valor != Currency(0))
                t.CodigoDesconto = codigo;
        }
    }
    if (grupo("FICHA_COMPENSACAO") && !l.rExtrai(5, QStringLiteral("MENSAGENS")).isEmpty()) {
        const QString msgs = l.Grupo;
        // There is no fixed limit: the loop ends at the first MENSAGEM that is missing.
        for (int i = 1;; ++i) {
            l.Grupo = msgs;
            const QString m = l.rExtrai(6, QStringLiteral("MENSAGEM"), QString(), i);
            if (m.isEmpty())
                break;
            // Appends, so lines already in the list stay there.
            t.Mensagem.append(s("MENSAGEM"));
        }
    }
    if (grupo("RECIBO_PAGADOR") && !l.rExtrai(5, QStringLiteral("MENSAGENS")).isEmpty()) {
        const QString msgs = l.Grupo;
        QString* instrucoes[] = {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3};
        // Three instruction fields, so three messages at most; a shorter list leaves the rest
        // untouched.
        for (int i = 1; i <= 3; ++i) {
            l.Grupo = msgs;
            if (l.rExtrai(6, QStringLiteral("MENSAGEM"), QString(), i).isEmpty())
                break;
            *instrucoes[i - 1] = s("MENSAGEM");
        }
    }
    if (grupo("PAGAMENTO")) {
        t.QtdePagamentoParcial = l.rCampo(TC::tcInt, QStringLiteral("QUANTIDADE_PERMITIDA")).toInt();
        t.TipoPagamento = RUVeBoletoConversao::StrToTipoPagamento(ok, s("TIPO"));
        // Both pairs are read, because the limits may come as amounts or as percentages.
        t.ValorMinPagamento = v("VALOR_MINIMO");
        t.ValorMaxPagamento = v("VALOR_MAXIMO");
        t.PercentualMinPagamento = Currency(p("PERCENTUAL_MINIMO"));
        t.PercentualMaxPagamento = Currency(p("PERCENTUAL_MAXIMO"));
    }
}
