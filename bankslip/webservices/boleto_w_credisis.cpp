/*
 * Registers a bank slip through a SOAP call and reads the bank's answer back into the return
 * record. On the sending side, DefinirURL and DefinirServicoEAction set the address and action,
 * GerarDados writes the title as XML, and DefinirEnvelopeSoap puts that XML in an envelope with
 * the token and agreement in its header. On the reading side, LerRetorno strips the namespace
 * prefixes and looks for the registration answer first, then for a search answer. Both sides build
 * the bank's slip number with NossoNumeroCredisis, so the number sent and the number expected back
 * agree.
 */
#include "bankslip/webservices/boleto_w_credisis.h"
#include "platform/base/xml_namespaces.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_soap_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "platform/xml/xml_util.h"

#include <QVariant>

using talvex::bankslip::ws::ServicosSOAP;
using TC = TRUVeTipoCampo;

namespace talvex::bankslip::ws {

// Builds the number in a fixed order: "097", check digit, agency, agreement, title number. With
// agency "1234", agreement "567890" and number "000045" the sum is 5*2 + 4*3 = 22, the remainder
// is 0 and the digit is 1, which gives "09711234567890000045". The digit is worked from the
// title's number alone; agency and agreement do not enter it.
QString NossoNumeroCredisis(const QString& agencia, const QString& convenio, const QString& nossoNumero) {
    // Forces a part to exactly n characters: a longer value keeps its first n, a shorter one is
    // padded on the left. The parts have no separators, so a part of another width would shift all
    // that follow it.
    const auto ajustar = [](const QString& s, int n) {
        return s.size() >= n ? s.left(n) : talvex::dfe::padLeft(s, n);
    };
    // Modulo 11, weights 2 to 9 from the right; remainders 0 and 1 give "1" and "0".
    const QString digitos = talvex::dfe::onlyDigits(nossoNumero);
    int soma = 0, peso = 2;
    // Walks from the last digit to the first, so leading zeros add nothing to the sum and "45" and
    // "000045" give the same check digit.
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        // The eighth digit from the right has weight 9 and the ninth starts again at 2.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // For remainders 0 and 1, 11 - resto would be 11 or 10, two characters where the number has
    // room for one. The others subtract plainly: "12" sums 2*2 + 1*3 = 7 and gives 4.
    const int dv = resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto;
    return QStringLiteral("097") + QString::number(dv) + ajustar(agencia, 4) + ajustar(convenio, 6) +
           ajustar(nossoNumero, 6);
}

} // namespace talvex::bankslip::ws

namespace {

const QString kSecaoCredisis = QStringLiteral("TBoletoW_Credisis");

// Translates the title's document kind to the bank's code. The match is exact, upper case
// included, and a kind outside the table gives an empty string, which makes GerarDados leave the
// codigoEspecie field out.
QString especieCredisis(const QString& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"AP", "20"}, {"ME", "21"}, {"NF", "23"}};
    for (const auto& [e, c] : kEspecies)
        if (especie == QLatin1String(e))
            return QLatin1String(c);
    return QString();
}

// Whole days between the two dates, 0 when one is missing.
int dias(const QDate& a, const QDate& b) {
    // The order of the dates does not matter: a due date on the 10th and a fine date on the 12th
    // give 2 either way round.
    return a.isValid() && b.isValid() ? int(qAbs(a.daysTo(b))) : 0;
}

} // namespace

// The prefixes declared here are the ones DefinirEnvelopeSoap writes by hand, urn for the Chave
// header and urn1 for gerarBoletos. Renaming one here without the other leaves an undeclared
// prefix in the envelope.
void TBoletoW_Credisis::DefinirSoapEnvelopeAtributtes(QString& AAtributos) {
    AAtributos = QStringLiteral("xmlns:soapenv=\"" TALVEX_XMLNS_SOAP11 "\" "
                                "xmlns:urn=\"urn:CredisisBoletoInterface\" "
                                "xmlns:urn1=\"urn:CredisisBoletoInterface-CredisisWebService\"");
}

// Address and action are both set by DefinirServicoEAction, which assigns the same values each
// time it runs, so calling it from here as well does no harm.
void TBoletoW_Credisis::DefinirURL() {
    DefinirServicoEAction();
}

void TBoletoW_Credisis::DefinirServicoEAction() {
    const QString servidor =
        ServicosSOAP::Valor(kSecaoCredisis, QStringLiteral("Servidor"), TTipoAmbienteWS::tawsProducao);
    // An unset server leaves the address empty instead of a bare path with no host.
    FPURL->URLProducao = servidor.isEmpty() ? QString() : servidor + QStringLiteral("/v2/ws?wsdl");
    if (Operacao() != TOperacao::tpInclui)
        operacaoNaoImplementada();
    FPSoapAction = QStringLiteral("INCLUSAO");
}

// No root element is wanted around the data: GerarDados opens its own outermost group, boletos.
void TBoletoW_Credisis::RootElement() {
    FPRootElement.clear();
    FPCloseRootElement.clear();
}

// Writes the title into FGerador as nested groups. Each wGrupo with a name opens a group and the
// one with a leading "/" closes it, so openings and closings must stay paired and in reverse
// order. Without a title nothing is written.
void TBoletoW_Credisis::GerarDados() {
    if (!FTitulo)
        return;
    if (Operacao() != TOperacao::tpInclui)
        operacaoNaoImplementada();
    TRUVeTitulo& t = *FTitulo;
    TRUVeCedente& ced = *FBoleto->Cedente();
    TGerador& g = FGerador;
    // Shortens wCampo for this layout: the first text argument stays empty and the argument before
    // the value is 1 for each field, leaving type, tag, size limits and value to the caller.
    const auto campo = [&g](TC tipo, const char* tag, int min, int max, const QVariant& v) {
        g.wCampo(tipo, QString(), QLatin1String(tag), min, max, 1, v);
    };
    const TRUVeSacado& s = t.Sacado();
    g.wGrupo(QStringLiteral("boletos"));
    g.wGrupo(QStringLiteral("boleto"));
    // The guarantor's document decides whether the group exists; a guarantor with a name but no
    // document is not sent.
    if (!s.SacadoAvalista.CNPJCPF.isEmpty()) {
        g.wGrupo(QStringLiteral("avalista"));
        campo(TC::tcStr, "nome", 1, 40, s.SacadoAvalista.NomeAvalista);
        g.wCampoCNPJCPF(QString(), QString(), s.SacadoAvalista.CNPJCPF);
        g.wGrupo(QStringLiteral("/avalista"));
    }
    g.wGrupo(QStringLiteral("pagador"));
    campo(TC::tcStr, "nome", 1, 60, s.NomeSacado);
    // A company's registered name is repeated as its trade name; other payers go without the
    // field.
    if (s.Pessoa == TRUVePessoa::pJuridica)
        campo(TC::tcStr, "nomeFantasia", 1, 60, s.NomeSacado);
    campo(TC::tcStr, "cpfCnpj", 1, 14, s.CNPJCPF);
    g.wGrupo(QStringLiteral("endereco"));
    campo(TC::tcStr, "endereco", 1, 40, s.Logradouro);
    campo(TC::tcStr, "bairro", 1, 15, s.Bairro);
    campo(TC::tcStr, "cep", 8, 8, s.CEP);
    campo(TC::tcStr, "cidade", 1, 15, s.Cidade);
    campo(TC::tcStr, "uf", 2, 2, s.UF);
    campo(TC::tcStr, "numero", 2, 10, s.Numero);
    g.wGrupo(QStringLiteral("/endereco"));
    if (!s.Fone.isEmpty()) {
        g.wGrupo(QStringLiteral("contatos"));
        g.wGrupo(QStringLiteral("item"));
        campo(TC::tcStr, "contato", 2, 10, s.Fone);
        campo(TC::tcInt, "tipoContato", 1, 1, 1);
        g.wGrupo(QStringLiteral("/item"));
        g.wGrupo(QStringLiteral("/contatos"));
    }
    g.wGrupo(QStringLiteral("/pagador"));
    campo(TC::tcStr, "documento", 11, 11, t.NumeroDocumento);
    campo(TC::tcDat, "dataEmissao", 10, 10, t.DataDocumento);
    campo(TC::tcDat, "dataVencimento", 10, 10, t.Vencimento());
    campo(TC::tcDat, "dataLimitePagamento", 10, 10, t.DataLimitePagto);
    campo(TC::tcDe2, "valor", 1, 15, t.ValorDocumento().toDouble());
    campo(TC::tcStr, "nossonumero", 1, 30,
          talvex::bankslip::ws::NossoNumeroCredisis(ced.Agencia(), ced.Convenio, t.NossoNumero()));
    campo(TC::tcInt, "quantidadeParcelas", 1, 1, t.Parcela());
    campo(TC::tcInt, "intervaloParcela", 1, 1, t.TotalParcelas());
    const QString especie = especieCredisis(t.EspecieDoc);
    if (!especie.isEmpty())
        campo(TC::tcStr, "codigoEspecie", 1, 15, especie);
    g.wGrupo(QStringLiteral("protesto"));
    campo(TC::tcStr, "tipo", 1, 1,
          QString::fromLatin1(t.CodigoNegativacao == TRUVeCodigoNegativacao::cnProtestarCorrido ? "2"
                              : t.CodigoNegativacao == TRUVeCodigoNegativacao::cnNegativarUteis ? "0"
                                                                                                : "1"));
    campo(TC::tcInt, "dias", 1, 2, t.DiasDeProtesto());
    g.wGrupo(QStringLiteral("/protesto"));
    // The messages become one field, so the limit of 100 is given for the joined text, with two
    // characters of line break between each pair of messages.
    campo(TC::tcStr, "instrucao", 1, 100, t.Mensagem.join(QStringLiteral("\r\n")));
    // Writes a charge group, used for both the fine and the interest. A call with "multa", 2.0, 1
    // and 2 writes valor 2, then carencia with dias 1 and tipo 2, and then tipo 2 again at the
    // level of the group.
    const auto encargo = [&](const char* grupo, double valor, int carencia, int tipo) {
        g.wGrupo(QLatin1String(grupo));
        campo(TC::tcDe2, "valor", 1, 15, valor);
        g.wGrupo(QStringLiteral("carencia"));
        campo(TC::tcInt, "dias", 1, 3, carencia);
        campo(TC::tcInt, "tipo", 1, 1, tipo);
        g.wGrupo(QStringLiteral("/carencia"));
        campo(TC::tcInt, "tipo", 1, 1, tipo);
        g.wGrupo(QLatin1Char('/') + QLatin1String(grupo));
    };
    // Both a positive value and a valid date are needed, otherwise the group is left out. The
    // grace period is the distance from the due date: due on the 10th with the fine from the 11th
    // gives 1 day. PercentualMulta also carries the amount when the code says fixed value.
    if (t.PercentualMulta > 0 && t.DataMulta.isValid())
        encargo("multa", t.PercentualMulta, dias(t.DataMulta, t.Vencimento()),
                t.CodigoMulta == TRUVeCodigoMulta::cmValorFixo    ? 1
                : t.CodigoMulta == TRUVeCodigoMulta::cmPercentual ? 2
                                                                  : 3);
    if (t.ValorMoraJuros > 0 && t.DataMoraJuros.isValid())
        encargo("juros", t.ValorMoraJuros, dias(t.DataMoraJuros, t.Vencimento()),
                t.CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ||
                        t.CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaDiaria
                    ? 2
                : t.CodigoMoraJuros == TRUVeCodigoJuros::cjIsento ? 3
                                                                  : 1);
    // The numbering differs from the fine's: here a fixed value is 2 and no discount is 3, while
    // in multa a fixed value is 1. The one type found here goes with all three discounts.
    const int tipoDesconto = t.CodigoDesconto == TRUVeCodigoDesconto::cdSemDesconto ? 3
                             : t.CodigoDesconto == TRUVeCodigoDesconto::cdValorFixo ? 2
                                                                                    : 1;
    const std::tuple<const char*, Currency, QDate> descontos[] = {
        {"desconto1", t.ValorDesconto, t.DataDesconto},
        {"desconto2", t.ValorDesconto2, t.DataDesconto2},
        {"desconto3", t.ValorDesconto3, t.DataDesconto3}};
    for (const auto& [grupo, valor, data] : descontos) {
        // Each discount is judged alone, so desconto2 can be sent when desconto1 is zero.
        if (!(valor > Currency(0)))
            continue;
        g.wGrupo(QLatin1String(grupo));
        campo(TC::tcDe2, "valor", 1, 15, valor.toDouble());
        campo(TC::tcDat, "data", 10, 10, data);
        campo(TC::tcInt, "tipo", 1, 1, tipoDesconto);
        g.wGrupo(QLatin1Char('/') + QLatin1String(grupo));
    }
    g.wGrupo(QStringLiteral("/boleto"));
    g.wGrupo(QStringLiteral("/boletos"));
}

// Needs the slip's XML already in FPDadosMsg, since it is copied into the envelope here.
void TBoletoW_Credisis::DefinirEnvelopeSoap() {
    TRUVeCedente& ced = *FBoleto->Cedente();
    // Element text: a token or agreement holding "<" or "&" must not break (or rewrite) the header.
    const QString token = ced.CedenteWS().ClientSecret().toHtmlEscaped();
    // The escaped token is the one registered with the log, because that is the form in which it
    // appears in the envelope.
    FBoletoWS->Log().AdicionarSegredo(token);
    const QString& p = FPSoapVersion;
    // The three values go in through a single arg call, which replaces the markers in one pass.
    // Chained calls would scan the inserted token again and could take a "%" with a digit in it
    // for a marker.
    const QString cabecalho =
        QStringLiteral("  <%1:Header>    <urn:Chave>      <token>%2</token>      <convenio>%3"
                       "</convenio>    </urn:Chave>  </%1:Header>")
            .arg(p, token, ced.Convenio.toHtmlEscaped());
    // An XML declaration may stand only at the very start of a document, so the data loses its own
    // before it goes inside the envelope.
    FPEnvelopeSoap =
        envelopar(cabecalho, QStringLiteral("  <urn1:gerarBoletos>     <layout>default</layout>") +
                                 talvex::bankslip::ws::SemDeclaracaoXml(FPDadosMsg) +
                                 QStringLiteral("  </urn1:gerarBoletos>"));
    FPMimeType.clear();
}

// Composes the number exactly as GerarDados sent it; the title's plain number would not match the
// one the bank holds. FRUVeTitulo must be set.
QString TRetornoEnvio_Credisis::NossoNumeroEsperado() const {
    const TRUVeCedente& c = *FRUVeBoleto->Cedente();
    return talvex::bankslip::ws::NossoNumeroCredisis(c.Agencia(), c.Convenio, FRUVeTitulo->NossoNumero());
}

// Fills the return record and tells whether the answer has a known shape. True does not mean that
// the bank accepted the slip: its code and message are stored in CodRetorno and Excecao for the
// caller to judge.
bool TRetornoEnvio_Credisis::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS& r = *ARetornoWS;
    TLeitor& l = FLeitor;
    r.HTTPResultCode = FHTTPResultCode;
    r.JSONEnvio = FEnvWS;
    r.Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    // The tags below are looked up by bare name, so the prefixes must go first, and Grupo must be
    // set after that to start from the cleaned text.
    l.Arquivo = talvex::bankslip::ws::SemPrefixos(l.Arquivo);
    l.Grupo = l.Arquivo;
    const auto s = [&l](const char* tag) { return l.rCampo(TC::tcStr, QLatin1String(tag)).toString(); };
    if (!l.rExtrai(1, QStringLiteral("gerarBoletosResponse")).isEmpty()) {
        r.DadosRet.ControleNegocial.OriRetorno = s("idWeb");
        r.DadosRet.ControleNegocial.NSU = s("numeroSequencial");
        r.DadosRet.IDBoleto.NossoNum = s("nossonumero");
        r.DadosRet.IDBoleto.LinhaDig = s("linhaDigitavel");
        r.DadosRet.IDBoleto.CodBarras = s("codigoBarras");
        r.DadosRet.TituloRet.DataLimitePagto =
            l.rCampo(TC::tcDat, QStringLiteral("dataLimitePagamento")).toDate();
        r.CodRetorno = s("code");
        r.DadosRet.Excecao = s("message");
        return true;
    }
    // The item is looked for after the outer group is found. A search answer without an item is
    // not taken as a result and ends in the refusal below.
    if (!l.rExtrai(1, QStringLiteral("buscarBoletosResponse")).isEmpty() &&
        !l.rExtrai(2, QStringLiteral("item")).isEmpty()) {
        r.DadosRet.ControleNegocial.OriRetorno = s("idWeb");
        r.DadosRet.TituloRet.Sacado.CNPJCPF = s("cpfCnpj");
        r.DadosRet.IDBoleto.NossoNum = s("nossonumero");
        r.DadosRet.TituloRet.NumeroDocumento = s("documento");
        r.DadosRet.TituloRet.Parcela = l.rCampo(TC::tcInt, QStringLiteral("parcela")).toInt();
        return true;
    }
    return recusar(ARetornoWS, QStringLiteral("A resposta do banco não traz \"gerarBoletosResponse\"."));
}
