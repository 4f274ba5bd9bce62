#include "fiscal/nfse/providers/proprio/nfse_provider_governa.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_governa.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace cgv = campos::governa;
namespace nf = campos::governa::Nfse;
namespace ret = campos::governa::Retorno;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using No = const TRUVeXmlNode*;
namespace lt = talvex::nfse::leiaute;
using talvex::text::onlyDigits;

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

// What the layout leaves to the provider: which elements the collection regime and the layout's version
// bring, the city's month, year and day texts, the printing version of the city's parameters, the place of
// the service (the taker's when the note names none) and the items' sequence.
struct GanchosGoverna {
    static TNFSeW_Governa& w(const lt::Contexto& c) { return static_cast<TNFSeW_Governa&>(*c.escritor); }
    static TNFSeR_Governa& r(const lt::Contexto& c) { return static_cast<TNFSeR_Governa&>(*c.leitor); }
    static bool regime(const lt::Contexto& c) { return c.nota.RegRec != TRegRec::regNenhum; }
    static bool versao(const lt::Contexto& c, TVersaoNFSe v) { return c.escritor && w(c).VersaoNFSe == v; }
    // A date as the city writes it in that format; the month and the year of the competence are not read
    // back (the note's competence is its own), the day of the emission is, in the city's zone.
    static void data(lt::Ganchos& h, const char* nome, const char* formato, bool lida) {
        h.conversao(
            nome,
            [formato](const lt::Contexto&, const lt::Ref& v) {
                const QDateTime& d = v.data();
                return d.isValid() ? d.toString(QString::fromLatin1(formato)) : QString();
            },
            [formato, lida](const lt::Contexto& c, No pai, const Campo& campo, const lt::Ref& v) {
                const QString t = la::texto(pai, campo).trimmed();
                if (!lida || t.isEmpty())
                    return;
                const QDate dia = QDate::fromString(t, QString::fromLatin1(formato));
                if (dia.isValid())
                    v.data() = QDateTime(dia, QTime(0, 0), r(c).FusoDaCidade());
                else
                    r(c).anotar(campo.tagTexto(), QStringLiteral("'%1' não é uma data (aaaammdd)").arg(t));
            });
    }
    // A code of the city's table; one it does not know is noted and leaves the member as it was.
    template <class E>
    static void codigo(lt::Ganchos& h, const char* nome, QString (*paraTexto)(E),
                       E (*deTexto)(bool&, const QString&)) {
        h.conversao(
            nome, [paraTexto](const lt::Contexto&, const lt::Ref& v) { return paraTexto(v.como<E>()); },
            [deTexto](const lt::Contexto& c, No pai, const Campo& campo, const lt::Ref& v) {
                const QString t = la::texto(pai, campo).trimmed();
                if (t.isEmpty())
                    return;
                bool ok = false;
                const E lido = deTexto(ok, t);
                if (ok)
                    v.como<E>() = lido;
                else
                    r(c).anotar(campo.tagTexto(), QStringLiteral("'%1' não é um código da tabela").arg(t));
            });
    }
    static lt::Ganchos fazer() {
        lt::Ganchos h;
        h.condicao("regime", regime);
        h.condicao("semRegime", [](const lt::Contexto& c) { return !regime(c); });
        h.condicao("regime101",
                   [](const lt::Contexto& c) { return regime(c) && versao(c, TVersaoNFSe::ve101); });
        h.condicao("regime100",
                   [](const lt::Contexto& c) { return regime(c) && versao(c, TVersaoNFSe::ve100); });
        h.condicao("regimeData", [](const lt::Contexto& c) {
            return regime(c) && (versao(c, TVersaoNFSe::ve101) || versao(c, TVersaoNFSe::ve100));
        });
        codigo<TRegRec>(h, "regRec", RegRecToStr, StrToRegRec);
        codigo<TFrmRec>(h, "frmRec", FrmRecToStr, StrToFrmRec);
        data(h, "mes", "MM", false);
        data(h, "ano", "yyyy", false);
        data(h, "dia", "yyyyMMdd", true);
        // The amounts with a comma, every digit written; one read with a point is noted, not taken.
        h.conversao(
            "virgula",
            [](const lt::Contexto&, const lt::Ref& v) {
                char buf[64];
                const int n = v.decimal().escrever(buf, 2, ',');
                return QString::fromLatin1(buf, n);
            },
            [](const lt::Contexto& c, No pai, const Campo& campo, const lt::Ref& v) {
                const QString t = la::texto(pai, campo).trimmed();
                if (t.isEmpty())
                    return;
                bool ok = false;
                const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (!ok || t.contains(QLatin1Char('.')))
                    r(c).anotar(campo.tagTexto(),
                                QStringLiteral("'%1' não é um valor com vírgula decimal").arg(t));
                else
                    v.decimal() = d;
            });
        h.escrito("versaoImpressao", [](const lt::Contexto& c, GrupoWriter& g, const Campo& campo) {
            g.campo(campo,
                    c.provedor.GetConfigGeral().Params().ValorParametro(QStringLiteral("VersaoImpressao")));
        });
        h.escrito("ufServico", [](const lt::Contexto& c, GrupoWriter& g, const Campo& campo) {
            const TNFSe& x = c.nota;
            g.campo(campo, x.Servico.UFPrestacao.isEmpty() ? x.Tomador.Endereco.UF : x.Servico.UFPrestacao);
        });
        h.valor(
            "municipioServico",
            [](const lt::Contexto& c, GrupoWriter& g, const Campo& campo) {
                const TNFSe& x = c.nota;
                g.campo(campo, x.Servico.CodigoMunicipio.isEmpty() ? x.Tomador.Endereco.CodigoMunicipio
                                                                   : x.Servico.CodigoMunicipio);
            },
            [](const lt::Contexto& c, No pai, const Campo& campo) {
                c.nota.Servico.CodigoMunicipio = la::texto(pai, campo);
            });
        h.escrito("sequencia", [](const lt::Contexto& c, GrupoWriter& g, const Campo& campo) {
            g.campo(campo, c.posicao + 1);
        });
        return h;
    }
};

const lt::Ganchos& TNFSeW_Governa::Ganchos() {
    static const lt::Ganchos g = GanchosGoverna::fazer();
    return g;
}

bool TNFSeW_Governa::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Opcoes().DecimalChar = QLatin1Char(',');
    Document().Clear();
    GrupoWriter raiz(*this, cgv::tcRps.tagTexto());
    raiz.anexar(lt::escrever(*this, cgv::leiautes::tcInfRps, *NFSe, Ganchos()));
    Document().SetRoot(raiz.fechar());
    // After the items, as the alert of their group.
    if (NFSe->Servico.ItemServico.Count() > cgv::kMaxItens)
        wAlerta(QStringLiteral("#54"), cgv::tcItemRps.tagTexto(), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1")
                    .arg(cgv::kMaxItens));
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().XmlRps.xmlns);
    return true;
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_Governa::LerXml() {
    LerEmRascunho([this] {
        const No raiz = IniciarLeitura();
        const QString nome = raiz->LocalName();
        // The kind by the root: the RPS this program writes is "tcRps"; the city's note comes in "Nfse".
        const bool rps = nome == cgv::tcRps.tagTexto() || nome == cgv::tcInfRps.tagTexto();
        const bool nota = nome == cgv::Nfse::nome.tagTexto() || la::filho(raiz, cgv::Nfse::nome.tag);
        if (!rps && !nota)
            throw ERUVeNFSeException(
                QStringLiteral("O XML não é um RPS nem uma NFS-e do Governa (raiz %1).").arg(nome));
        tpXML = rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
        NFSe->tpXML = tpXML;
        if (rps)
            LerXmlRps(raiz);
        else
            LerXmlNfse(nome == cgv::Nfse::nome.tagTexto() ? raiz : la::filho(raiz, cgv::Nfse::nome.tag));
        Document().Clear();
        VerificarErros();
    });
    return true;
}

bool TNFSeR_Governa::LerXmlRps(No raiz) {
    const No N = raiz->LocalName() == cgv::tcInfRps.tagTexto() ? raiz : la::filho(raiz, cgv::tcInfRps.tag);
    if (!N)
        return true;
    TNFSe& x = *NFSe;
    TValores& v = x.Servico.Valores;
    lt::ler(*this, N, cgv::leiautes::tcInfRps, x, TNFSeW_Governa::Ganchos());
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // Each item one unit of its value; the amounts of the note are the items'.
    double soma = 0;
    for (int i = 0; i < x.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& s = *x.Servico.ItemServico[i];
        s.Quantidade = 1;
        s.ValorTotal = s.ValorUnitario;
        soma += double(s.ValorTotal);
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
    x.Numero = la::texto(N, nf::NumNot);
    x.CodigoVerificacao = la::texto(N, nf::CodVer);
    x.IdentificacaoRps.Numero = la::texto(N, nf::NumRps);
    x.TipoRecolhimento = la::texto(N, nf::TipRec);
    x.OutrasInformacoes = SemQuebras(la::texto(N, nf::Obs));
    TDadosPrestador& p = x.Prestador;
    p.RazaoSocial = la::texto(N, nf::RzSocialPr);
    p.IdentificacaoPrestador.CpfCnpj = la::texto(N, nf::CNPJPr);
    p.IdentificacaoPrestador.InscricaoEstadual = la::texto(N, nf::IEPr);
    p.IdentificacaoPrestador.InscricaoMunicipal = la::texto(N, nf::CodCadBic);
    p.Endereco.Endereco = la::texto(N, nf::EndLogradouroPr);
    p.Endereco.Numero = la::texto(N, nf::EndNumeroPr);
    p.Endereco.Bairro = la::texto(N, nf::EndBairroPr);
    p.Endereco.Complemento = la::texto(N, nf::EndComplPr);
    p.Endereco.xMunicipio = la::texto(N, nf::EndCidadePr);
    p.Endereco.CEP = la::texto(N, nf::EndCEPPr);
    p.Endereco.UF = la::texto(N, nf::EndUFPr);
    TDadosTomador& t = x.Tomador;
    t.RazaoSocial = la::texto(N, nf::NomTmd);
    t.IdentificacaoTomador.CpfCnpj = la::texto(N, nf::NumDocTmd);
    t.Endereco.Endereco = la::texto(N, nf::DesEndTmd);
    t.Endereco.Bairro = la::texto(N, nf::NomBaiTmd);
    t.Endereco.xMunicipio = la::texto(N, nf::NomCidTmd);
    t.Endereco.CEP = la::texto(N, nf::CEPTmd);
    t.Endereco.UF = la::texto(N, nf::CodEstTmd);
    x.Servico.CodigoCnae = la::texto(N, nf::CodAti);
    x.Servico.Discriminacao = SemQuebras(la::texto(N, nf::DesSvc));
    x.Servico.Descricao = SemQuebras(la::texto(N, nf::DescricaoServ));
    if (const QString d = la::texto(N, nf::DtemiNfse).trimmed(); !d.isEmpty()) {
        QDateTime dia;
        if (la::dataBrasileira(d, FusoDaCidade(), dia))
            x.DataEmissao = x.Competencia = dia;
        else
            anotar(nf::DtemiNfse.tagTexto(), QStringLiteral("'%1' não é uma data (dd/mm/aaaa)").arg(d));
    }
    const auto valor = [this](No n, const Campo& c) {
        const QString s = la::texto(n, c).trimmed();
        if (s.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            anotar(c.tagTexto(), QStringLiteral("'%1' não é um valor").arg(s));
        return d;
    };
    v.ValorServicos = valor(N, nf::VlrUnt);
    v.ValorPis = valor(N, nf::VlrPIS);
    v.ValorCofins = valor(N, nf::VlrCofins);
    v.ValorInss = valor(N, nf::VlrINSS);
    v.ValorIr = valor(N, nf::VlrIR);
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    v.ValorLiquidoNfse = 0;
    for (No it : talvex::dfe::filhosQualquerNs(N, nf::ItemNfse.tagTexto())) {
        TItemServicoCollectionItem& s = *x.Servico.ItemServico.New();
        s.Descricao = SemQuebras(la::texto(it, nf::DesSvc));
        s.Quantidade = valor(it, nf::QdeSvc);
        s.ValorUnitario = valor(it, nf::VlrUnt);
        s.ValorTotal = s.ValorUnitario * s.Quantidade;
        v.ValorLiquidoNfse += s.ValorTotal;
    }
    LerCampoLink();
    return true;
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

void TRUVeNFSeProviderGoverna::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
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

QString TRUVeNFSeProviderGoverna::AjustarPrefixoRps(const QString& ARps) {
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

namespace {
// The request of the tree with the provider's file version.
template <class R>
QString pedidoGoverna(const pedido::Pedido& APedido, R& AResposta, TRUVeNFSeXProvider& AProvedor,
                      const QString& AVersao, const TNFSeParamsResponse* AParams = nullptr) {
    pedido::Ganchos g;
    g.valor("versaoArquivo", [&AVersao](const pedido::Fonte&) { return AVersao; });
    return pedido::escrever(APedido, pedido::Fonte(AResposta, AProvedor, AParams), g);
}
} // namespace

void TRUVeNFSeProviderGoverna::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = pedidoGoverna(cgv::pedidos::lote, R, *this, FpVersaoArquivo, &P);
}

namespace {
namespace respGv = campos::governa::respostas;

// A record not flagged "V" is an error of its own.
const respostaPropria::Ganchos& ganchosRespostaGoverna() {
    static const respostaPropria::Ganchos g = [] {
        respostaPropria::Ganchos h;
        h.nota = [](TNFSeWebserviceResponse& R, TNFSeResumoCollectionItem&, No r) {
            const QString flag = la::texto(r, ret::tsFlgRet).trimmed();
            const QString oco = la::texto(r, ret::tsDesOco).trimmed();
            if (flag != QLatin1String("V")) {
                TNFSeEventoCollectionItem& e = *R.Erros().New();
                e.Codigo = flag;
                e.Descricao = oco.isEmpty() ? talvex::dfe::textoDe(r).trimmed() : oco;
            }
        };
        return h;
    }();
    return g;
}
} // namespace

void TRUVeNFSeProviderGoverna::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRespostaPropria(R, respGv::emite, ganchosRespostaGoverna());
}

void TRUVeNFSeProviderGoverna::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.NumeroRps.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    if (R.CodigoVerificacao.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X117"),
                      QStringLiteral("Código de Verificação/Validação não informado."));
        return;
    }
    R.ArquivoEnvio = pedidoGoverna(cgv::pedidos::consultaRps, R, *this, FpVersaoArquivo);
}

void TRUVeNFSeProviderGoverna::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerRespostaPropria(R, respGv::consultaRps);
}

void TRUVeNFSeProviderGoverna::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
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
    R.ArquivoEnvio = pedidoGoverna(cgv::pedidos::cancelamento, R, *this, FpVersaoArquivo);
}

void TRUVeNFSeProviderGoverna::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    LerRespostaPropria(R, respGv::cancela, ganchosRespostaGoverna());
}

} // namespace providers

} // namespace talvex::nfse
