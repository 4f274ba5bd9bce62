#include "fiscal/nfse/providers/proprio/nfse_provider_governa.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_document.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/proprio/campos_governa.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace cgv = campos::governa;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using No = const TRUVeXmlNode*;
using talvex::text::onlyDigits;

// The service namespace is the city's ("NameSpace" of the city table), also the action's prefix; each message
// escaped in "tem:pArquivoXML", its answer document parsed once from the result's text.
const TTabelaCliente& clienteGoverna() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:tem", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcNameSpace,
        .mensagem = {"tem:pArquivoXML", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "tem:RecepcionarLoteRps",
             .acao = "RecepcionarLoteRps",
             .resposta = {"RecepcionarLoteRpsResult", "tcRetornoLoteRps"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "tem:RecepcionarConsultaRPS",
             .acao = "RecepcionarConsultaRPS",
             .resposta = {"RecepcionarConsultaRPSResult", "tcRetornoConsultaRPS"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "tem:RecepcionarLoteNotasCanceladas",
             .acao = "RecepcionarLoteNotasCanceladas",
             .resposta = {"RecepcionarLoteNotasCanceladasResult", "tcRetornoLoteCancelamento"}},
        }};
    return t;
}

QString elementoGV(const char* tag, const QString& valor) {
    const QString t = QString::fromLatin1(tag);
    return QLatin1Char('<') + t + QLatin1Char('>') + EscaparTextoXml(valor) + QStringLiteral("</") + t +
           QLatin1Char('>');
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_Governa::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Opcoes().DecimalChar = QLatin1Char(',');
    Document().Clear();
    const TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    const TDadosTomador& t = x.Tomador;
    GrupoWriter g(*this, QStringLiteral("tcInfRps"));
    g.campo(cgv::tsNumRps, x.IdentificacaoRps.Numero);
    g.campo(cgv::tsCodVer, x.CodigoVerificacao);
    g.campo(cgv::tsVrsImp,
            Provider().GetConfigGeral().Params().ValorParametro(QStringLiteral("VersaoImpressao")));
    g.campo(cgv::tsNumDocTmd, t.IdentificacaoTomador.CpfCnpj);
    g.campo(cgv::tsInsEstTmd, t.IdentificacaoTomador.InscricaoEstadual);
    g.campo(cgv::tsTlfTmd, t.Contato.Telefone);
    g.campo(cgv::tsInsMunTmd, t.IdentificacaoTomador.InscricaoMunicipal);
    g.campo(cgv::tsNomTmd, t.RazaoSocial);
    g.campo(cgv::tsDesEndTmd, t.Endereco.Endereco);
    g.campo(cgv::tsNomBaiTmd, t.Endereco.Bairro);
    g.campo(cgv::tsNomCidTmd, t.Endereco.xMunicipio);
    g.campo(cgv::tsCodEstTmd, t.Endereco.UF);
    g.campo(cgv::tsCEPTmd, t.Endereco.CEP);
    g.campo(cgv::tsEmlTmd, t.Contato.Email);
    g.campo(cgv::tsCodAti, x.Servico.CodigoTributacaoMunicipio);
    g.campo(cgv::tsPerAlq, v.Aliquota);
    const bool regime = x.RegRec != TRegRec::regNenhum;
    if (regime) {
        g.campo(cgv::tsRegRec, RegRecToStr(x.RegRec));
        g.campo(cgv::tsFrmRec, FrmRecToStr(x.FrmRec));
        const QDateTime& c = x.Competencia;
        const QString emissao =
            x.DataEmissao.isValid() ? x.DataEmissao.toString(QStringLiteral("yyyyMMdd")) : QString();
        const QString mes = c.isValid() ? c.toString(QStringLiteral("MM")) : QString();
        const QString ano = c.isValid() ? c.toString(QStringLiteral("yyyy")) : QString();
        if (VersaoNFSe == TVersaoNFSe::ve101) {
            g.campo(cgv::tsMesCmp, mes);
            g.campo(cgv::tsAnoCmp, ano);
            g.campo(cgv::tsDatEmsRps, emissao);
        } else if (VersaoNFSe == TVersaoNFSe::ve100) {
            g.campo(cgv::tsDatEmsRps, emissao);
            g.campo(cgv::tsAnoCpt, ano);
            g.campo(cgv::tsMesCpt, mes);
        }
    } else {
        g.campo(cgv::tsFrmTrb, QStringLiteral("11"));
        g.campo(cgv::tsTipRec, x.TipoRecolhimento);
    }
    g.campo(cgv::tsVlrRep, v.ValorRepasse);
    g.campo(cgv::tsVlrDed, v.ValorDeducoes);
    g.campo(cgv::tsVlrDsc, v.DescontoIncondicionado);
    g.campo(cgv::tsVlrPIS, v.ValorPis);
    g.campo(cgv::tsVlrCOFINS, v.ValorCofins);
    g.campo(cgv::tsVlrINSS, v.ValorInss);
    g.campo(cgv::tsVlrIR, v.ValorIr);
    g.campo(cgv::tsVlrCSLL, v.ValorCsll);
    g.campo(cgv::tsVlrOtrRtn, v.valorOutrasRetencoes);
    if (regime) {
        g.campo(cgv::tsEstServ, x.Servico.UFPrestacao.isEmpty() ? t.Endereco.UF : x.Servico.UFPrestacao);
        g.campo(cgv::tsMunSvc,
                x.Servico.CodigoMunicipio.isEmpty() ? t.Endereco.CodigoMunicipio : x.Servico.CodigoMunicipio);
        g.campo(cgv::tsDesOtrRtn, v.DescricaoOutrasRetencoes);
    }
    g.campo(cgv::tsObs, ComQuebras(x.OutrasInformacoes));
    const TItemServicoCollection& itens = x.Servico.ItemServico;
    GrupoWriter lista(*this, QStringLiteral("tcItensRps"));
    if (itens.Count() > cgv::kMaxItens)
        wAlerta(QStringLiteral("#54"), QStringLiteral("tcItemRps"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1")
                    .arg(cgv::kMaxItens));
    for (int i = 0; i < itens.Count(); ++i) {
        GrupoWriter item(*this, QStringLiteral("tcItemRps"));
        item.campo(cgv::tsSeqItem, i + 1);
        item.campo(cgv::tsDesSvc, ComQuebras(itens[i]->Descricao));
        item.campo(cgv::tsVlrUnt, itens[i]->ValorUnitario);
        lista.anexar(item.fechar());
    }
    g.anexar(lista.fechar());
    GrupoWriter raiz(*this, QStringLiteral("tcRps"));
    raiz.anexar(g.fechar());
    Document().SetRoot(raiz.fechar());
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().XmlRps.xmlns);
    return true;
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_Governa::LerXml() {
    LerEmRascunho([this] {
        const No raiz = IniciarLeitura();
        const QString nome = raiz->LocalName();
        // The kind by the root: the RPS this program writes is "tcRps"; the city's note comes in "Nfse".
        const bool rps = nome == QLatin1String("tcRps") || nome == QLatin1String("tcInfRps");
        const bool nota = nome == QLatin1String("Nfse") || la::filho(raiz, "Nfse");
        if (!rps && !nota)
            throw ERUVeNFSeException(
                QStringLiteral("O XML não é um RPS nem uma NFS-e do Governa (raiz %1).").arg(nome));
        tpXML = rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
        NFSe->tpXML = tpXML;
        if (rps)
            LerXmlRps(raiz);
        else
            LerXmlNfse(nome == QLatin1String("Nfse") ? raiz : la::filho(raiz, "Nfse"));
        Document().Clear();
        VerificarErros();
    });
    return true;
}

bool TNFSeR_Governa::LerXmlRps(No raiz) {
    const No N = raiz->LocalName() == QLatin1String("tcInfRps") ? raiz : la::filho(raiz, "tcInfRps");
    if (!N)
        return true;
    TNFSe& x = *NFSe;
    TValores& v = x.Servico.Valores;
    TDadosTomador& t = x.Tomador;
    // The amounts as written, with a comma.
    const auto valor = [this, N](const Campo& c, double atual) {
        const QString s = la::texto(N, c).trimmed();
        if (s.isEmpty())
            return atual;
        bool ok = false;
        const double d = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || s.contains(QLatin1Char('.'))) {
            anotar(c.tagTexto(), QStringLiteral("'%1' não é um valor com vírgula decimal").arg(s));
            return atual;
        }
        return d;
    };
    x.IdentificacaoRps.Numero = la::texto(N, cgv::tsNumRps);
    x.CodigoVerificacao = la::texto(N, cgv::tsCodVer);
    t.IdentificacaoTomador.CpfCnpj = la::texto(N, cgv::tsNumDocTmd);
    t.IdentificacaoTomador.InscricaoEstadual = la::texto(N, cgv::tsInsEstTmd);
    t.Contato.Telefone = la::texto(N, cgv::tsTlfTmd);
    t.IdentificacaoTomador.InscricaoMunicipal = la::texto(N, cgv::tsInsMunTmd);
    t.RazaoSocial = la::texto(N, cgv::tsNomTmd);
    t.Endereco.Endereco = la::texto(N, cgv::tsDesEndTmd);
    t.Endereco.Bairro = la::texto(N, cgv::tsNomBaiTmd);
    t.Endereco.xMunicipio = la::texto(N, cgv::tsNomCidTmd);
    t.Endereco.UF = la::texto(N, cgv::tsCodEstTmd);
    t.Endereco.CEP = la::texto(N, cgv::tsCEPTmd);
    t.Contato.Email = la::texto(N, cgv::tsEmlTmd);
    x.Servico.CodigoTributacaoMunicipio = la::texto(N, cgv::tsCodAti);
    v.Aliquota = valor(cgv::tsPerAlq, v.Aliquota);
    v.ValorRepasse = valor(cgv::tsVlrRep, v.ValorRepasse);
    v.ValorDeducoes = valor(cgv::tsVlrDed, v.ValorDeducoes);
    v.DescontoIncondicionado = valor(cgv::tsVlrDsc, v.DescontoIncondicionado);
    v.ValorPis = valor(cgv::tsVlrPIS, v.ValorPis);
    v.ValorCofins = valor(cgv::tsVlrCOFINS, v.ValorCofins);
    v.ValorInss = valor(cgv::tsVlrINSS, v.ValorInss);
    v.ValorIr = valor(cgv::tsVlrIR, v.ValorIr);
    v.ValorCsll = valor(cgv::tsVlrCSLL, v.ValorCsll);
    v.valorOutrasRetencoes = valor(cgv::tsVlrOtrRtn, v.valorOutrasRetencoes);
    v.DescricaoOutrasRetencoes = la::texto(N, cgv::tsDesOtrRtn);
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    x.Servico.UFPrestacao = la::texto(N, cgv::tsEstServ);
    x.Servico.CodigoMunicipio = la::texto(N, cgv::tsMunSvc);
    const auto codigo = [this, N](const Campo& c, auto conversao, auto& destino) {
        const QString s = la::texto(N, c).trimmed();
        if (s.isEmpty())
            return;
        bool ok = false;
        const auto r = conversao(ok, s);
        if (ok)
            destino = r;
        else
            anotar(c.tagTexto(), QStringLiteral("'%1' não é um código da tabela").arg(s));
    };
    codigo(cgv::tsRegRec, StrToRegRec, x.RegRec);
    codigo(cgv::tsFrmRec, StrToFrmRec, x.FrmRec);
    if (const QString d = la::texto(N, cgv::tsDatEmsRps).trimmed(); !d.isEmpty()) {
        const QDate dia = QDate::fromString(d, QStringLiteral("yyyyMMdd"));
        if (dia.isValid())
            x.DataEmissao = QDateTime(dia, QTime(0, 0), FusoDaCidade());
        else
            anotar(cgv::tsDatEmsRps.tagTexto(), QStringLiteral("'%1' não é uma data (aaaammdd)").arg(d));
    }
    x.TipoRecolhimento = la::texto(N, cgv::tsTipRec);
    x.OutrasInformacoes = SemQuebras(la::texto(N, cgv::tsObs));
    double soma = 0;
    for (No it : talvex::dfe::filhosQualquerNs(la::filho(N, "tcItensRps"), QStringLiteral("tcItemRps"))) {
        TItemServicoCollectionItem& s = *x.Servico.ItemServico.New();
        s.Descricao = SemQuebras(la::texto(it, cgv::tsDesSvc));
        const QString u = la::texto(it, cgv::tsVlrUnt).trimmed();
        bool ok = false;
        s.ValorUnitario = QString(u).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || u.contains(QLatin1Char('.')))
            anotar(cgv::tsVlrUnt.tagTexto(),
                   QStringLiteral("'%1' não é um valor com vírgula decimal").arg(u));
        s.Quantidade = 1;
        s.ValorTotal = s.ValorUnitario;
        soma += s.ValorTotal;
    }
    v.ValorServicos = soma;
    v.BaseCalculo = soma - v.DescontoIncondicionado;
    v.ValorIss = v.Aliquota / 100 * v.BaseCalculo;
    if (x.FrmRec == TFrmRec::frmRetidoNaFonte) {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        v.ValorIssRetido = v.ValorIss;
    }
    v.ValorLiquidoNfse = v.ValorServicos - v.DescontoIncondicionado - v.RetencoesFederais -
                         v.valorOutrasRetencoes - v.ValorIssRetido;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoIncondicionado;
    return true;
}

bool TNFSeR_Governa::LerXmlNfse(No N) {
    if (!N)
        return true;
    TNFSe& x = *NFSe;
    TValores& v = x.Servico.Valores;
    x.Numero = la::texto(N, "NumNot");
    x.CodigoVerificacao = la::texto(N, "CodVer");
    x.IdentificacaoRps.Numero = la::texto(N, "NumRps");
    x.TipoRecolhimento = la::texto(N, "TipRec");
    x.OutrasInformacoes = SemQuebras(la::texto(N, "Obs"));
    TDadosPrestador& p = x.Prestador;
    p.RazaoSocial = la::texto(N, "RzSocialPr");
    p.IdentificacaoPrestador.CpfCnpj = la::texto(N, "CNPJPr");
    p.IdentificacaoPrestador.InscricaoEstadual = la::texto(N, "IEPr");
    p.IdentificacaoPrestador.InscricaoMunicipal = la::texto(N, "CodCadBic");
    p.Endereco.Endereco = la::texto(N, "EndLogradouroPr");
    p.Endereco.Numero = la::texto(N, "EndNumeroPr");
    p.Endereco.Bairro = la::texto(N, "EndBairroPr");
    p.Endereco.Complemento = la::texto(N, "EndComplPr");
    p.Endereco.xMunicipio = la::texto(N, "EndCidadePr");
    p.Endereco.CEP = la::texto(N, "EndCEPPr");
    p.Endereco.UF = la::texto(N, "EndUFPr");
    TDadosTomador& t = x.Tomador;
    t.RazaoSocial = la::texto(N, "NomTmd");
    t.IdentificacaoTomador.CpfCnpj = la::texto(N, "NumDocTmd");
    t.Endereco.Endereco = la::texto(N, "DesEndTmd");
    t.Endereco.Bairro = la::texto(N, "NomBaiTmd");
    t.Endereco.xMunicipio = la::texto(N, "NomCidTmd");
    t.Endereco.CEP = la::texto(N, "CEPTmd");
    t.Endereco.UF = la::texto(N, "CodEstTmd");
    x.Servico.CodigoCnae = la::texto(N, "CodAti");
    x.Servico.Discriminacao = SemQuebras(la::texto(N, "DesSvc"));
    x.Servico.Descricao = SemQuebras(la::texto(N, "DescricaoServ"));
    if (const QString d = la::texto(N, "DtemiNfse").trimmed(); !d.isEmpty()) {
        QDateTime dia;
        if (la::dataBrasileira(d, FusoDaCidade(), dia))
            x.DataEmissao = x.Competencia = dia;
        else
            anotar(QStringLiteral("DtemiNfse"), QStringLiteral("'%1' não é uma data (dd/mm/aaaa)").arg(d));
    }
    const auto valor = [this](No n, const char* tag) {
        const QString s = la::texto(n, tag).trimmed();
        if (s.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            anotar(QString::fromLatin1(tag), QStringLiteral("'%1' não é um valor").arg(s));
        return d;
    };
    v.ValorServicos = valor(N, "VlrUnt");
    v.ValorPis = valor(N, "VlrPIS");
    v.ValorCofins = valor(N, "VlrCofins");
    v.ValorInss = valor(N, "VlrINSS");
    v.ValorIr = valor(N, "VlrIR");
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    v.ValorLiquidoNfse = 0;
    for (No it : talvex::dfe::filhosQualquerNs(N, QStringLiteral("ItemNfse"))) {
        TItemServicoCollectionItem& s = *x.Servico.ItemServico.New();
        s.Descricao = SemQuebras(la::texto(it, "DesSvc"));
        s.Quantidade = valor(it, "QdeSvc");
        s.ValorUnitario = valor(it, "VlrUnt");
        s.ValorTotal = s.ValorUnitario * s.Quantidade;
        v.ValorLiquidoNfse += s.ValorTotal;
    }
    LerCampoLink();
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceGoverna::Tabela() const {
    return &clienteGoverna();
}

QString TRUVeNFSeXWebserviceGoverna::Recepcionar(const QString&, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmRecepcionar), QString(), AMSG);
}

QString TRUVeNFSeXWebserviceGoverna::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmConsultarNFSePorRps), QString(), AMSG);
}

QString TRUVeNFSeXWebserviceGoverna::Cancelar(const QString&, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmCancelarNFSe), QString(), AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderGovernaBase::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.Identificador.clear();
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaLote = g.ConsultaNFSe = false;
    g.DetalharServico = true;
    g.Autenticacao().RequerCertificado = false;
    g.Autenticacao().RequerChaveAcesso = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
    g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
    FpVersaoArquivo = g.Params().ValorParametro(QStringLiteral("VersaoArquivo")).trimmed();
    DefinirTodosNameSpaces(ValorCidade(g.Ambiente == TRUVeTipoAmbiente::taProducao
                                           ? ConfigWebServices.Producao()
                                           : ConfigWebServices.Homologacao(),
                                       TValorCidade::vcNameSpace));
    // The city publishes no schema.
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderGovernaBase::AjustarPrefixoRps(const QString& ARps) {
    static const QRegularExpression abre(QStringLiteral("<(\\w+:)?tcRps(\\s[^>]*)?>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = abre.match(ARps);
    if (!m.hasMatch())
        return ARps;
    const QString fecha = QStringLiteral("</") + m.captured(1) + QStringLiteral("tcRps>");
    const qsizetype ini = m.capturedEnd();
    const qsizetype fim = ARps.lastIndexOf(fecha, -1, Qt::CaseInsensitive);
    return QStringLiteral("<tcRps>") + (fim < ini ? ARps.mid(ini) : ARps.mid(ini, fim - ini)) +
           QStringLiteral("</tcRps>");
}

QString TRUVeNFSeProviderGovernaBase::Abertura() const {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    return elementoGV("tsCodCadBic", onlyDigits(e.InscMun)) + elementoGV("tsVrsArq", FpVersaoArquivo) +
           elementoGV("tsChvAcs", e.WSChaveAcesso.trimmed());
}

void TRUVeNFSeProviderGovernaBase::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = QStringLiteral("<tcLoteRps>") + Abertura() + P.Xml + QStringLiteral("</tcLoteRps>");
}

void TRUVeNFSeProviderGovernaBase::LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& R,
                                                       const char* AItem) {
    for (No i : talvex::dfe::filhosQualquerNs(ANode, QString::fromLatin1(AItem))) {
        const QString flag = la::texto(i, "tsFlgEtt").trimmed();
        if (flag == QLatin1String("V"))
            continue;
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = flag;
        e->Descricao = la::texto(i, "tsDesOco").trimmed();
        if (e->Descricao.isEmpty())
            e->Descricao = talvex::dfe::textoDe(i).trimmed();
        if (e->Descricao.isEmpty())
            e->Descricao = QStringLiteral("A prefeitura recusou a operação sem informar o motivo.");
    }
}

std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeProviderGovernaBase::LerResposta(TNFSeWebserviceResponse& R,
                                                                            const char* AItem, No& ARaiz) {
    ARaiz = nullptr;
    std::unique_ptr<TRUVeXmlDocument> doc = DocumentoDaResposta(R);
    if (!doc)
        return nullptr;
    ARaiz = doc->Root();
    LerMensagensRetorno(ARaiz, R, AItem);
    return doc;
}

void TRUVeNFSeProviderGovernaBase::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    No raiz = nullptr;
    if (const auto doc = LerResposta(R, "tcValidaLoteRps", raiz)) {
        if (const No ret = la::filho(raiz, "tcRetRps")) {
            const auto registros = talvex::dfe::filhosQualquerNs(ret, QStringLiteral("tcInfRetRps"));
            if (registros.empty())
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            for (No r : registros) {
                const QString flag = la::texto(r, "tsFlgRet").trimmed();
                QString oco = la::texto(r, "tsDesOco").trimmed();
                if (flag != QLatin1String("V"))
                    AdicionarErro(R, flag, oco.isEmpty() ? talvex::dfe::textoDe(r).trimmed() : oco);
                TNFSeResumoCollectionItem& s = *R.Resumos().New();
                s.NumeroRps = R.NumeroRps = la::texto(r, "tsNumRps");
                s.NumeroNota = R.NumeroNota = la::texto(r, "tsNumNot");
                s.CodigoVerificacao = R.CodigoVerificacao = la::texto(r, "tsCodVer");
                s.Situacao = R.Situacao = flag;
                s.DescSituacao = R.DescSituacao = oco;
            }
        } else if (R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    }
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProviderGovernaBase::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.NumeroRps.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    if (R.CodigoVerificacao.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X117"),
                      QStringLiteral("Código de Verificação/Validação não informado."));
        return;
    }
    R.ArquivoEnvio = QStringLiteral("<tcConsultaRPS>") + Abertura() + QStringLiteral("<tcInfConsultaRPS>") +
                     elementoGV("tsNumRPS", R.NumeroRps.trimmed()) +
                     elementoGV("tsCodVer", R.CodigoVerificacao.trimmed()) +
                     QStringLiteral("</tcInfConsultaRPS></tcConsultaRPS>");
}

void TRUVeNFSeProviderGovernaBase::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    No raiz = nullptr;
    if (const auto doc = LerResposta(R, "tcValidaConsultaRPS", raiz)) {
        const No r = la::filho(la::filho(raiz, "tcRetConsultaRPS"), "tcInfRetConsultaRPS");
        if (r) {
            R.NumeroRps = la::texto(r, "tsNumRps");
            R.NumeroNota = la::texto(r, "tsNumNot");
            R.CodigoVerificacao = la::texto(r, "tsCodVer");
            R.Situacao = la::texto(r, "tsFlgRet");
            R.DescSituacao = la::texto(r, "tsDesOco");
        } else if (R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    }
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProviderGovernaBase::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    const std::tuple<QString, const char*, const char*> checks[] = {
        {c.NumeroNFSe, "X108", "Número da NFSe não informado."},
        {c.CodVerificacao, "X117", "Código de Verificação/Validação não informado."},
        {c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."},
    };
    for (const auto& [valor, codigo, texto] : checks)
        if (valor.trimmed().isEmpty()) {
            AdicionarErro(R, QLatin1String(codigo), QString::fromUtf8(texto));
            return;
        }
    R.ArquivoEnvio =
        QStringLiteral("<tcLoteCancelamento>") + Abertura() + QStringLiteral("<tcNotCan><tcInfNotCan>") +
        elementoGV("tsNumNot", c.NumeroNFSe.trimmed()) + elementoGV("tsCodVer", c.CodVerificacao.trimmed()) +
        elementoGV("tsDesMotCan", c.MotCancelamento.trimmed()) +
        QStringLiteral("</tcInfNotCan></tcNotCan></tcLoteCancelamento>");
}

void TRUVeNFSeProviderGovernaBase::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    No raiz = nullptr;
    if (const auto doc = LerResposta(R, "tcValidaLoteCancelamento", raiz)) {
        const auto registros =
            talvex::dfe::filhosQualquerNs(la::filho(raiz, "tcRetNotCan"), QStringLiteral("tcInfRetNotCan"));
        if (registros.empty() && R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        for (No r : registros) {
            const QString flag = la::texto(r, "tsFlgRet").trimmed();
            const QString oco = la::texto(r, "tsDesOco").trimmed();
            if (flag != QLatin1String("V"))
                AdicionarErro(R, flag, oco.isEmpty() ? talvex::dfe::textoDe(r).trimmed() : oco);
            TNFSeResumoCollectionItem& s = *R.Resumos().New();
            s.NumeroNota = R.NumeroNota = la::texto(r, "tsNumNot");
            s.CodigoVerificacao = R.CodigoVerificacao = la::texto(r, "tsCodVer");
            s.Situacao = R.Situacao = flag;
            s.DescSituacao = R.DescSituacao = oco;
        }
    }
    R.Sucesso = R.Erros().Count() == 0;
}

void registrarProvedorGoverna(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderGoverna>(ARegistro, QStringLiteral("TRUVeNFSeProviderGoverna"));
}

} // namespace providers

} // namespace talvex::nfse
