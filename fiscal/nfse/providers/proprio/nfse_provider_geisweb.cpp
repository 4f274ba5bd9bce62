#include "fiscal/nfse/providers/proprio/nfse_provider_geisweb.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_geisweb.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace cgw = campos::geisweb;
namespace grGeis = campos::geisweb::Grupo;
namespace notaGeis = campos::geisweb::GrupoNota;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using No = const TRUVeXmlNode*;
namespace lt = talvex::nfse::leiaute;
using talvex::text::onlyDigits;

// The schema namespace of the batch, as the city's package declares it.
const char* const kNameSpaceGeisWeb = "http://www.geisweb.com.br/xsd/envio_lote_rps.xsd";
const char* const kScriptGeisWeb = "/webservice/GeisWebServiceImpl.php";

// The city's own document: the operation's answer elements ("...Resposta" in "...Resposta") stepped into.
No raizGeisWeb(No raiz) {
    while (raiz && raiz->LocalName().endsWith(QLatin1String("Resposta"))) {
        No unico = nullptr;
        int elementos = 0;
        for (int i = 0; i < raiz->Childrens().Count(); ++i)
            if (raiz->Childrens()[i]->NodeType() == TRUVeXmlNodeType::ntElement) {
                unico = raiz->Childrens()[i];
                ++elementos;
            }
        if (elementos != 1 || !unico->LocalName().endsWith(QLatin1String("Resposta")))
            break;
        raiz = unico;
    }
    return raiz;
}

// The RPS number an element of the answer belongs to.
QString rpsDoElementoGeisWeb(No n) {
    QString rps = la::texto(la::filho(n, notaGeis::IdentificacaoNfse), cgw::NumeroRps).trimmed();
    if (rps.isEmpty())
        rps = la::texto(la::filho(n, grGeis::IdentificacaoRps), cgw::NumeroRps).trimmed();
    return rps;
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

// What the layout leaves to the provider: the RPS number (digits only, refused otherwise), the dates as the
// city writes them, its codes and line breaks, and what version 1.01 adds.
struct GanchosGeisWeb {
    static TNFSeW_GeisWeb& w(const lt::Contexto& c) { return static_cast<TNFSeW_GeisWeb&>(*c.escritor); }
    static bool v101(const lt::Contexto& c) { return c.escritor && w(c).VersaoNFSe == TVersaoNFSe::ve101; }
    static lt::Ganchos fazer() {
        lt::Ganchos h;
        h.condicao("v101", v101);
        h.condicao("naoNif", [](const lt::Contexto& c) {
            return v101(c) && c.nota.Tomador.IdentificacaoTomador.cNaoNIF != TNaoNIF::tnnNaoInformado;
        });
        h.condicao("ibscbs", [](const lt::Contexto& c) {
            return v101(c) && c.nota.IBSCBS.valores.trib.gIBSCBS.CST != TCSTIBSCBS(0);
        });
        h.valor(
            "numeroRps",
            [](const lt::Contexto& c, GrupoWriter& g, const Campo& campo) {
                bool numero = false;
                const qint64 rps = c.nota.IdentificacaoRps.Numero.trimmed().toLongLong(&numero);
                if (!numero)
                    throw ERUVeDFeException(
                        QStringLiteral(
                            "O número do RPS \"%1\" não é um número; o GeisWeb aceita só algarismos.")
                            .arg(c.nota.IdentificacaoRps.Numero));
                g.campo(campo, rps);
            },
            [](const lt::Contexto& c, No pai, const Campo& campo) {
                c.nota.IdentificacaoRps.Numero = la::texto(pai, campo);
            });
        h.conversao(
            "dia",
            [](const lt::Contexto&, const lt::Ref& r) {
                const QDateTime& d = r.data();
                return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
            },
            [](const lt::Contexto&, No pai, const Campo& c, const lt::Ref& r) {
                const QString t = la::texto(pai, c);
                if (t.isEmpty())
                    return;
                const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
                if (!d.isValid())
                    throw EConvertError(
                        QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data (dd/mm/aaaa)")
                            .arg(c.tagTexto(), t));
                r.data() = QDateTime(d, QTime(0, 0));
            });
        h.conversao(
            "quebras", [](const lt::Contexto& c, const lt::Ref& r) { return w(c).ComQuebras(r.texto()); },
            [](const lt::Contexto&, No pai, const Campo& c, const lt::Ref& r) {
                r.texto() = la::texto(pai, c);
            });
        h.codigos<TTipoLancamento>("tipoLancamento", TipoLancamentoToStr, StrToTipoLancamento)
            .codigos<TNaoNIF>("naoNif", NaoNIFToStr, StrToNaoNIF);
        h.grupo(
            "ibscbs", [](const lt::Contexto& c, const QString&) { return w(c).GerarIBSCBS(c.nota.IBSCBS); },
            [](const lt::Contexto&, No) {});
        return h;
    }
};

const lt::Ganchos& TNFSeW_GeisWeb::Ganchos() {
    static const lt::Ganchos g = GanchosGeisWeb::fazer();
    return g;
}

bool TNFSeW_GeisWeb::GerarXml() {
    DefinirConfiguracao();
    NrOcorrfinNFSe = NrOcorrindFinal = NrOcorrcIndOp = NrOcorrtpOper = NrOcorrindDest = NrOcorrCST =
        NrOcorrcCredPres = NrOcorrCSTReg = -1;
    GerarGrupoDest = GerarImovel = GerargReeRepRes = GerargDif = false;
    ListaDeAlertas().clear();
    Document().Clear();
    Document().SetRoot(lt::escrever(*this, cgw::leiautes::Rps, *NFSe, TNFSeW_GeisWeb::Ganchos()));
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().LoteRps.xmlns);
    return true;
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_GeisWeb::LerXml() {
    LerEmRascunho([this] {
        const No raiz = IniciarLeitura();
        const QString nome = raiz->LocalName();
        // The kind by the root: the words of a description say nothing about it. An "Rps" of the batch query
        // that carries its note's identification is a note.
        bool nota = false;
        if (nome == QLatin1String(notaGeis::Nfse))
            nota = true;
        else if (nome == QLatin1String(grGeis::Rps))
            nota = la::filho(raiz, notaGeis::IdentificacaoNfse) != nullptr;
        else
            throw ERUVeNFSeException(
                QStringLiteral("O XML não é um RPS nem uma NFS-e do GeisWeb (raiz %1).").arg(nome));
        tpXML = nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        NFSe->tpXML = tpXML;
        if (nota)
            LerXmlNfse(raiz);
        else
            LerXmlRps(raiz);
        Document().Clear();
        VerificarErros();
    });
    return true;
}

QDateTime TNFSeR_GeisWeb::DataLida(No N, const Campo& c, const QDateTime& atual) {
    const QString t = la::texto(N, c).trimmed();
    if (t.isEmpty())
        return atual;
    QDateTime d;
    if (la::dataBrasileira(t, FusoDaCidade(), d))
        return d;
    anotar(c.tagTexto(), QStringLiteral("'%1' não é uma data (dd/mm/aaaa)").arg(t));
    return atual;
}

void TNFSeR_GeisWeb::LerRegime(No N) {
    const QString t = la::texto(N, cgw::Regime).trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    NFSe->RegimeEspecialTributacao = Provider().StrToRegimeEspecialTributacao(ok, t);
    if (!ok)
        anotar(cgw::Regime.tagTexto(), QStringLiteral("'%1' não é um regime do GeisWeb").arg(t));
}

void TNFSeR_GeisWeb::LerComuns(No N) {
    TNFSe& x = *NFSe;
    if (const No id = la::filho(N, grGeis::IdentificacaoRps))
        x.IdentificacaoRps.Numero = la::texto(id, cgw::NumeroRps);
    LerServico(la::filho(N, grGeis::Servico));
    LerPrestador(la::filho(N, grGeis::PrestadorServico));
    LerTomador(la::filho(N, grGeis::TomadorServico));
    if (const No o = la::filho(N, grGeis::OrgaoGerador)) {
        x.OrgaoGerador.CodigoMunicipio = la::texto(o, cgw::CodigoMunicipio);
        x.OrgaoGerador.Uf = la::texto(o, cgw::Uf);
        // The RPS writes the issuer's city here.
        if (x.Prestador.Endereco.CodigoMunicipio.isEmpty())
            x.Prestador.Endereco.CodigoMunicipio = x.OrgaoGerador.CodigoMunicipio;
        if (x.Prestador.Endereco.UF.isEmpty())
            x.Prestador.Endereco.UF = x.OrgaoGerador.Uf;
    }
    LerOutrosImpostos(la::filho(N, grGeis::OutrosImpostos));
    x.Servico.CodigoNCM = la::texto(N, cgw::NCM);
    x.Servico.CodigoNBS = la::texto(N, cgw::NBS);
    LerIBSCBS(N, x.IBSCBS);
    // The net value once every amount is read, the same for a fresh note and a used one.
    TValores& v = x.Servico.Valores;
    v.ValorLiquidoNfse = v.ValorServicos - v.ValorInss - v.ValorIssRetido;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

bool TNFSeR_GeisWeb::LerXmlNfse(No N) {
    TNFSe& x = *NFSe;
    if (const No id = la::filho(N, notaGeis::IdentificacaoNfse)) {
        x.Numero = la::texto(id, cgw::NumeroNota);
        if (x.Numero.isEmpty())
            x.Numero = la::texto(id, cgw::NumeroNfse);
        x.CodigoVerificacao = la::texto(id, cgw::CodigoVerificacao);
        x.IdentificacaoRps.Numero = la::texto(id, cgw::NumeroRps);
    }
    x.DataEmissao = DataLida(N, cgw::DataEmissaoLida, x.DataEmissao);
    x.dhRecebimento = DataLida(N, cgw::DataLancamento, x.dhRecebimento);
    x.Competencia = DataLida(N, cgw::Competencia, x.Competencia);
    LerRegime(N);
    LerComuns(N);
    x.Link = la::semAmp(la::texto(N, cgw::LinkConsulta));
    return true;
}

bool TNFSeR_GeisWeb::LerXmlRps(No N) {
    TNFSe& x = *NFSe;
    x.DataEmissao = DataLida(N, cgw::DataEmissaoLida, x.DataEmissao);
    LerComuns(N);
    return true;
}

void TNFSeR_GeisWeb::LerServico(No S) {
    if (!S)
        return;
    TNFSe& x = *NFSe;
    TValores& v = x.Servico.Valores;
    if (const No val = la::filho(S, grGeis::Valores)) {
        v.ValorServicos = decimalLido(val, cgw::ValorServicos, v.ValorServicos);
        v.BaseCalculo = decimalLido(val, cgw::BaseCalculo, v.BaseCalculo);
        v.Aliquota = decimalLido(val, cgw::Aliquota, v.Aliquota);
        v.ValorIss = decimalLido(val, cgw::IssDevido, v.ValorIss);
        v.ValorIssRetido = decimalLido(val, cgw::IssRetido, v.ValorIssRetido);
    }
    x.Servico.ItemListaServico = la::texto(S, cgw::CodigoServico);
    x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
    x.Servico.Discriminacao = SemQuebras(la::texto(S, cgw::Discriminacao));
    LerItensDiscriminacao(x.Servico.Discriminacao);
    // The writer's source as well, so that an RPS reads back as it was written.
    x.Servico.CodigoMunicipio = x.Servico.MunicipioPrestacaoServico =
        la::texto(S, cgw::MunicipioPrestacaoServico);
    x.Servico.CodigoTributacaoMunicipio = x.Servico.ItemListaServico;
    x.Servico.xCodigoTributacaoMunicipio = x.Servico.xItemListaServico;
    if (const No tl = la::filho(S, cgw::TipoLancamento.tag)) {
        bool ok = false;
        const TTipoLancamento l = StrToTipoLancamento(ok, talvex::dfe::textoDe(tl));
        x.Servico.TipoLancamento = ok ? l : TTipoLancamento::tlDevidoNoMunicPrestador;
    }
    x.SituacaoNfse = x.Servico.TipoLancamento == TTipoLancamento::tlCancelado ? TStatusNFSe::snCancelado
                                                                              : TStatusNFSe::snNormal;
}

void TNFSeR_GeisWeb::LerPrestador(No P) {
    if (!P)
        return;
    TDadosPrestador& p = NFSe->Prestador;
    if (const No id = la::filho(P, grGeis::IdentificacaoPrestador)) {
        p.IdentificacaoPrestador.CpfCnpj = la::texto(id, cgw::CnpjCpfPrestador);
        p.IdentificacaoPrestador.InscricaoMunicipal = la::texto(id, cgw::InscricaoMunicipal);
        LerRegime(id);
    }
    if (la::filho(P, cgw::RazaoSocial.tag))
        p.RazaoSocial = la::texto(P, cgw::RazaoSocial);
    if (const No e = la::filho(P, grGeis::Endereco)) {
        p.Endereco.Endereco = la::texto(e, cgw::Rua);
        p.Endereco.Numero = la::texto(e, cgw::Numero);
        p.Endereco.Bairro = la::texto(e, cgw::Bairro);
        p.Endereco.xMunicipio = la::texto(e, cgw::Cidade);
        p.Endereco.UF = la::texto(e, cgw::Estado);
        p.Endereco.CEP = la::texto(e, cgw::Cep);
    }
    if (const No c = la::filho(P, notaGeis::Contato)) {
        p.Contato.Telefone = la::texto(c, cgw::Telefone);
        p.Contato.Email = la::texto(c, cgw::Email);
    }
}

void TNFSeR_GeisWeb::LerTomador(No T) {
    if (!T)
        return;
    TDadosTomador& t = NFSe->Tomador;
    if (const No id = la::filho(T, grGeis::IdentificacaoTomador)) {
        t.IdentificacaoTomador.CpfCnpj = la::texto(id, cgw::CnpjCpfTomador);
        t.IdentificacaoTomador.Nif = la::texto(id, cgw::NIF);
        if (const QString n = la::texto(id, cgw::NaoNIF); !n.isEmpty()) {
            bool ok = false;
            t.IdentificacaoTomador.cNaoNIF = StrToNaoNIF(ok, n);
            if (!ok)
                anotar(cgw::NaoNIF.tagTexto(), QStringLiteral("'%1' não é um código de NaoNIF").arg(n));
        }
    }
    t.RazaoSocial = la::texto(T, cgw::RazaoSocial);
    if (const No e = la::filho(T, grGeis::Endereco)) {
        t.Endereco.Endereco = la::texto(e, cgw::Rua);
        t.Endereco.Numero = la::texto(e, cgw::Numero);
        t.Endereco.Bairro = la::texto(e, cgw::Bairro);
        // The city's code, as the RPS carries it.
        t.Endereco.xMunicipio = t.Endereco.CodigoMunicipio = onlyDigits(la::texto(e, cgw::Cidade));
        t.Endereco.UF = la::texto(e, cgw::Estado);
        t.Endereco.CEP = la::texto(e, cgw::Cep);
        t.Endereco.xPais = la::texto(e, cgw::Pais);
        t.Contato.Telefone = la::texto(e, cgw::Telefone);
        t.Contato.Email = la::texto(e, cgw::Email);
    }
}

void TNFSeR_GeisWeb::LerOutrosImpostos(No O) {
    if (!O)
        return;
    TValores& v = NFSe->Servico.Valores;
    v.ValorPis = decimalLido(O, cgw::Pis, v.ValorPis);
    v.ValorCofins = decimalLido(O, cgw::Cofins, v.ValorCofins);
    v.ValorCsll = decimalLido(O, cgw::Csll, v.ValorCsll);
    v.ValorIr = decimalLido(O, cgw::Irrf, v.ValorIr);
    v.ValorInss = decimalLido(O, cgw::Inss, v.ValorInss);
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
}

void TNFSeR_GeisWeb::LerIBSCBS(No ANode, TIBSCBSDPS& IBSCBS) {
    if (const No g = la::filho(ANode, campos::IBSCBSNFSe::grupo))
        if (const No val = la::filho(g, campos::valores::grupo))
            LerValoresIBSCBS(val, IBSCBS.valores);
}

QString TRUVeNFSeXWebserviceGeisWeb::AliasCidade() const {
    const QString a = ConfigGeral().Params().ValorParametro(QStringLiteral("AliasCidade")).trimmed();
    static const QRegularExpression palavra(QStringLiteral("^[a-z]+$"));
    if (!palavra.match(a).hasMatch())
        throw ERUVeDFeException(
            QStringLiteral("O parâmetro AliasCidade da cidade (\"%1\") deve ser uma palavra só de letras "
                           "minúsculas, sem espaços, barras ou acentos. Corrija a tabela de cidades.")
                .arg(a));
    return a;
}

QString TRUVeNFSeXWebserviceGeisWeb::ServicoUrn() const {
    const bool hom = AmbienteHomologacao();
    const QString base = ValorCidade(InfoDoAmbiente(), TValorCidade::vcSoapAction).trimmed();
    if (base.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("A tabela de cidades não informa %1 (a base do serviço do GeisWeb); informe-a.")
                .arg(ChaveCidade(TValorCidade::vcSoapAction, hom)));
    const QString caminho =
        hom ? QStringLiteral("homologacao/modelo") : QStringLiteral("producao/") + AliasCidade();
    return base + caminho + QLatin1String(kScriptGeisWeb);
}

QString TRUVeNFSeXWebserviceGeisWeb::Executar(const char* AOperacao, const QString& AMSG) {
    FPMsgOrig = AMSG;
    const QString op = QString::fromLatin1(AOperacao);
    const QString urn = ServicoUrn();
    const QString corpo =
        QStringLiteral("<geis:") + op +
        QStringLiteral(" soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                       "<") +
        op + QStringLiteral(" xsi:type=\"xsd:string\">") + EscaparTextoXml(AMSG) + QStringLiteral("</") + op +
        QStringLiteral("></geis:") + op + QLatin1Char('>');
    const QStringList ns{QStringLiteral("xmlns:xsi=\"" TALVEX_XMLNS_XSI "\""),
                         QStringLiteral("xmlns:xsd=\"" TALVEX_XMLNS_XSD "\""),
                         QStringLiteral("xmlns:geis=\"") + EscaparTextoXml(urn) + QLatin1Char('"')};
    const QString resposta = op + QStringLiteral("Resposta");
    return ProcessarMensagem(urn + QLatin1Char('#') + op, corpo, ns, {resposta, resposta});
}

QString TRUVeNFSeXWebserviceGeisWeb::RecepcionarSincrono(const QString&, const QString& AMSG) {
    return Executar("EnviaLoteRps", AMSG);
}

QString TRUVeNFSeXWebserviceGeisWeb::ConsultarLote(const QString&, const QString& AMSG) {
    return Executar("ConsultaLoteRps", AMSG);
}

QString TRUVeNFSeXWebserviceGeisWeb::ConsultarNFSe(const QString&, const QString& AMSG) {
    return Executar("ConsultaNfse", AMSG);
}

QString TRUVeNFSeXWebserviceGeisWeb::ConsultarLinkNFSe(const QString&, const QString& AMSG) {
    return Executar("GeraPDFNFSe", AMSG);
}

QString TRUVeNFSeXWebserviceGeisWeb::Cancelar(const QString&, const QString& AMSG) {
    return Executar("CancelaNfse", AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderGeisWeb::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    DefinirCodigos(cgw::codigos::todas);
    TConfigGeral& g = ConfigGeral;
    g.Identificador.clear();
    g.ModoEnvio = TmodoEnvio::meLoteSincrono;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    // What it runs: the batch goes synchronously.
    s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarNfse = s.ConsultarLinkNfse = s.CancelarNfse = true;
    ConfigAssinar.Rps = true;
    DefinirTodosNameSpaces(QString::fromLatin1(kNameSpaceGeisWeb));
    TConfigMsgDados& m = ConfigMsgDados;
    m.UsarNumLoteConsLote = true;
    m.XmlRps.DocElemento = m.XmlRps.InfElemento = QString::fromLatin1(grGeis::Rps);
    DefinirTodosSchemas(QStringLiteral("***"));
    ConfigSchemas.RecepcionarSincrono = QStringLiteral("envio_lote_rps.xsd");
    ConfigSchemas.ConsultarLote = QStringLiteral("consulta_lote_rps.xsd");
    ConfigSchemas.ConsultarNFSe = QStringLiteral("consulta_nfse.xsd");
    ConfigSchemas.CancelarNFSe = QStringLiteral("cancela_nfse.xsd");
    // Named for the offer; the system's package has no schema of it, so it is not checked.
    ConfigSchemas.ConsultarLinkNFSe = QStringLiteral("baixa_nfse_pdf.xsd");
    // The system's package holds the layout 1.00 batch; the 1.01 one (the taker's NIF and country, NCM,
    // NBS, IBS/CBS) is refused by it, so it goes to the city unchecked and the settings say so.
    if (g.Versao == TVersaoNFSe::ve101)
        ConfigSchemas.Aviso = QStringLiteral(
            "O pacote de schemas publicado pelo GeisWeb (envio_lote_rps.xsd) é o do leiaute 1.00 e recusa o "
            "lote do leiaute 1.01 que esta cidade usa: os lotes são enviados sem a validação prévia e só a "
            "prefeitura os confere; as consultas e o cancelamento continuam validados.");
}

void TRUVeNFSeProviderGeisWeb::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    // The package has no schema of the PDF request.
    if (AMetodo == TMetodo::tmConsultarLinkNFSe)
        return;
    if (ConfigGeral.Versao == TVersaoNFSe::ve101 &&
        (AMetodo == TMetodo::tmRecepcionarSincrono || AMetodo == TMetodo::tmRecepcionar))
        return;
    TRUVeNFSeProviderProprio::ValidarMensagemSchema(R, AMetodo);
}

QString TRUVeNFSeProviderGeisWeb::AjustarPrefixoRps(const QString& ARps) {
    static const QRegularExpression abre(QStringLiteral("<(\\w+:)?Rps(\\s[^>]*)?>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = abre.match(ARps);
    if (!m.hasMatch())
        return ARps;
    const QString fecha = QStringLiteral("</") + m.captured(1) + QStringLiteral("Rps>");
    const qsizetype ini = m.capturedEnd();
    const qsizetype fim = ARps.lastIndexOf(fecha, -1, Qt::CaseInsensitive);
    return QStringLiteral("<Rps") + DeclaracaoNameSpace(QString::fromLatin1(kNameSpaceGeisWeb)) +
           QLatin1Char('>') + (fim < ini ? ARps.mid(ini) : ARps.mid(ini, fim - ini)) +
           QStringLiteral("</Rps>");
}

void TRUVeNFSeProviderGeisWeb::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = pedido::escrever(cgw::pedidos::lote, pedido::Fonte(R, *this, &P), {},
                                      {pedido::espacoDeNomes(QString::fromLatin1(kNameSpaceGeisWeb))});
}

namespace {
namespace respGeis = campos::geisweb::respostas;

// The answer stands inside the operation's answer elements.
const respostaPropria::Ganchos& ganchosRespostaGeisWeb() {
    static const respostaPropria::Ganchos g = [] {
        respostaPropria::Ganchos h;
        h.raiz = raizGeisWeb;
        return h;
    }();
    return g;
}
} // namespace

void TRUVeNFSeProviderGeisWeb::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRespostaPropria(R, respGeis::emite, ganchosRespostaGeisWeb());
}

void TRUVeNFSeProviderGeisWeb::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (R.NumeroLote.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X111"), QStringLiteral("Número do Lote não informado."));
        return;
    }
    R.ArquivoEnvio = pedido::escrever(cgw::pedidos::consultaLote, pedido::Fonte(R, *this), {});
}

void TRUVeNFSeProviderGeisWeb::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerRespostaPropria(R, respGeis::consultaLote, ganchosRespostaGeisWeb());
}

void TRUVeNFSeProviderGeisWeb::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& c = R.InfConsultaNFSe();
    if (c.NumeroIniNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    R.Metodo = TMetodo::tmConsultarNFSe;
    const QString ini = onlyDigits(c.NumeroIniNFSe);
    QString fin = onlyDigits(c.NumeroFinNFSe);
    if (ini == fin) {
        R.InfConsultaNFSe().NumeroFinNFSe.clear();
        fin.clear();
    }
    const bool semDatas = !c.DataInicial.isValid() && !c.DataFinal.isValid();
    const bool comDatas = c.DataInicial.isValid() && c.DataFinal.isValid();
    // The filter: the note's number, the period, the range of numbers; none when the query fits none.
    QString numero, dtIni, dtFin, numIni, numFin;
    bool filtro = true;
    if (!ini.isEmpty() && fin.isEmpty() && semDatas)
        numero = ini;
    else if (!ini.isEmpty() && !fin.isEmpty() && semDatas) {
        numIni = ini;
        numFin = fin;
    } else if (ini.isEmpty() && fin.isEmpty() && comDatas) {
        dtIni = c.DataInicial.toString(QStringLiteral("yyyy-MM-dd"));
        dtFin = c.DataFinal.toString(QStringLiteral("yyyy-MM-dd"));
    } else
        filtro = false;
    const auto valor = [](const QString& v) { return [&v](const pedido::Fonte&) { return v; }; };
    pedido::Ganchos g;
    g.condicao("filtro", [filtro](const pedido::Fonte&) { return filtro; })
        .valor("numeroNfse", valor(numero))
        .valor("dtInicial", valor(dtIni))
        .valor("dtFinal", valor(dtFin))
        .valor("numeroInicial", valor(numIni))
        .valor("numeroFinal", valor(numFin));
    R.ArquivoEnvio = pedido::escrever(cgw::pedidos::consultaNfse, pedido::Fonte(R, *this), g);
}

void TRUVeNFSeProviderGeisWeb::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    LerRespostaPropria(R, respGeis::consultaNumero, ganchosRespostaGeisWeb());
}

void TRUVeNFSeProviderGeisWeb::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    const TInfConsultaLinkNFSe& c = R.InfConsultaLinkNFSe();
    const QString cnpj = Owner().Configuracoes().Geral().Emitente.CNPJ;
    const std::tuple<QString, const char*, const char*> checks[] = {
        {cnpj, "X130", "Emitente.CNPJ não informado."},
        {c.NumeroNFSe, "X108", "Número da NFSe não informado."},
        {c.CnpjCpfToma, "X127", "CNPJ do Tomador não informado."},
    };
    for (const auto& [valor, codigo, texto] : checks)
        if (valor.trimmed().isEmpty()) {
            AdicionarErro(R, QLatin1String(codigo), QString::fromUtf8(texto));
            return;
        }
    R.ArquivoEnvio = pedido::escrever(cgw::pedidos::link, pedido::Fonte(R, *this), {});
}

void TRUVeNFSeProviderGeisWeb::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    LerRespostaPropria(R, respGeis::consultaLink, ganchosRespostaGeisWeb());
}

void TRUVeNFSeProviderGeisWeb::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    R.ArquivoEnvio = pedido::escrever(cgw::pedidos::cancelamento, pedido::Fonte(R, *this), {});
}

void TRUVeNFSeProviderGeisWeb::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    LerRespostaPropria(R, respGeis::cancela, ganchosRespostaGeisWeb());
}

} // namespace providers

} // namespace talvex::nfse
