#include "fiscal/nfse/providers/proprio/nfse_provider_ipm.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/nacional/nfse_danfse_nacional.h"
#include "fiscal/nfse/providers/proprio/campos_ipm.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tom_ibge.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace ci = campos::ipm;
namespace grIpm = campos::ipm::Grupo;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using talvex::text::onlyDigits;
using NoC = const TRUVeXmlNode*;

const QString kRetornoIpm = QString::fromLatin1(ci::Retorno::retorno);

// A number of the layout: empty (the city writes an element it has no value for empty) is zero, anything
// else that is no number is refused naming the element.
double decIpm(NoC pai, const Campo& c) {
    const QString t = la::texto(pai, c).trimmed();
    return t.isEmpty() ? 0 : talvex::dfe::decimalDe(t, c.tagTexto());
}

QString esquerdaIpm(const QString& s, int n) {
    return s.size() >= n ? s.left(n) : s.rightJustified(n, QLatin1Char('0'));
}

// A request of the city's own form: built as nodes, so that no value can change its markup.
class PedidoIpm {
public:
    explicit PedidoIpm(const QString& raiz) : FDoc(raiz) {}
    TRUVeXmlNode& raiz() { return *FDoc.Root(); }
    static TRUVeXmlNode* filho(TRUVeXmlNode& pai, const char* nome, const QString& valor) {
        TRUVeXmlNode* n = pai.AddChild(QString::fromLatin1(nome));
        n->SetContent(valor);
        return n;
    }
    static TRUVeXmlNode* grupo(TRUVeXmlNode& pai, const char* nome) {
        return pai.AddChild(QString::fromLatin1(nome));
    }
    QString texto() {
        FDoc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
        return QString::fromUtf8(FDoc.Xml()).trimmed();
    }

private:
    TRUVeXmlDocument FDoc;
};

} // namespace

// --- what both layouts and the 2.04 cities share -----------------------------------------------------------

namespace ipm {

std::unique_ptr<TRUVeXmlNode> GerarTotaisIBSCBS(TRUVeXmlWriter& w, const TIBSCBSNfse& n) {
    namespace t = ci::Totais;
    const auto p = [](const char* tag) { return t::percentual.comTag(tag); };
    const auto pr = [](const char* tag) { return t::reducao.comTag(tag); };
    const auto v = [](const char* tag) { return t::valor.comTag(tag); };
    GrupoWriter g(w, QStringLiteral("IBSCBS"));
    g.campo(p("pRedutor"), n.pRedutor);
    GrupoWriter val(w, QStringLiteral("valores"));
    val.campo(v("vBC"), n.valores.vBC);
    const auto aliquotas = [&](const char* grupo, const char* a, double va, const char* b, double vb,
                               const char* c, double vc) {
        GrupoWriter x(w, QString::fromLatin1(grupo));
        x.campo(p(a), va);
        x.campo(pr(b), vb);
        x.campo(p(c), vc);
        val.anexar(x.fechar());
    };
    aliquotas("uf", "pIBSUF", n.valores.uf.pIBSUF, "pRedAliqUF", n.valores.uf.pRedAliqUF, "pAliqEfetUF",
              n.valores.uf.pAliqEfetUF);
    aliquotas("mun", "pIBSMun", n.valores.mun.pIBSMun, "pRedAliqMun", n.valores.mun.pRedAliqMun,
              "pAliqEfetMun", n.valores.mun.pAliqEfetMun);
    aliquotas("fed", "pCBS", n.valores.fed.pCBS, "pRedAliqCBS", n.valores.fed.pRedAliqCBS, "pAliqEfetCBS",
              n.valores.fed.pAliqEfetCBS);
    g.anexar(val.fechar());
    const TtotCIBS& tot = n.totCIBS;
    GrupoWriter tc(w, QStringLiteral("totCIBS"));
    tc.campo(v("vTotNF"), tot.vTotNF);
    GrupoWriter ibs(w, QStringLiteral("gIBS"));
    ibs.campo(v("vIBSTot"), tot.gIBS.vIBSTot);
    const auto par = [&w](GrupoWriter& pai, const char* grupo, const Campo& a, double va, const Campo& b,
                          double vb) {
        GrupoWriter x(w, QString::fromLatin1(grupo));
        x.campo(a, va);
        x.campo(b, vb);
        pai.anexar(x.fechar());
    };
    par(ibs, "gIBSCredPres", p("pCredPresIBS"), tot.gIBS.gIBSCredPres.pCredPresIBS, v("vCredPresIBS"),
        tot.gIBS.gIBSCredPres.vCredPresIBS);
    par(ibs, "gIBSUFTot", v("vDifUF"), tot.gIBS.gIBSUFTot.vDifUF, v("vIBSUF"), tot.gIBS.gIBSUFTot.vIBSUF);
    par(ibs, "gIBSMunTot", v("vDifMun"), tot.gIBS.gIBSMunTot.vDifMun, v("vIBSMun"),
        tot.gIBS.gIBSMunTot.vIBSMun);
    tc.anexar(ibs.fechar());
    GrupoWriter cbs(w, QStringLiteral("gCBS"));
    par(cbs, "gCBSCredPres", p("pCredPresCBS"), tot.gCBS.gCBSCredPres.pCredPresCBS, v("vCredPresCBS"),
        tot.gCBS.gCBSCredPres.vCredPresCBS);
    cbs.campo(v("vDifCBS"), tot.gCBS.vDifCBS);
    cbs.campo(v("vCBS"), tot.gCBS.vCBS);
    tc.anexar(cbs.fechar());
    g.anexar(tc.fechar());
    return g.fechar();
}

QString DecodificarReferencias(QString s) {
    static const std::pair<const char*, const char*> kReferencias[] = {
        {"&amp;", "&"},    {"&quot;", "\""},  {"&#39;", "'"},    {"&#45;", "-"},    {"&aacute;", "á"},
        {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},  {"&atilde;", "ã"}, {"&Atilde;", "Ã"},
        {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"}, {"&Eacute;", "É"}, {"&ecirc;", "ê"},
        {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"}, {"&oacute;", "ó"}, {"&Oacute;", "Ó"},
        {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},  {"&Ocirc;", "Ô"},  {"&uacute;", "ú"},
        {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},   {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"},
    };
    for (const auto& [de, para] : kReferencias)
        s.replace(QString::fromUtf8(de), QString::fromUtf8(para));
    return s;
}

QString EscaparAmp(const QString& s) {
    static const QRegularExpression referencia(QStringLiteral("^&(lt|gt|#[0-9]{1,7});"));
    QString r;
    r.reserve(s.size() + 16);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('&') && !referencia.match(s.mid(i, 10)).hasMatch())
            r += QStringLiteral("&amp;");
        else
            r += c;
    }
    return r;
}

bool LerRetornoJson(const QString& texto, bool& json, QString& codigo, QString& mensagem) {
    const QString t = texto.trimmed();
    json = t.contains(QLatin1String("{\"")) && t.contains(QLatin1String("\":\""));
    if (!json)
        return false;
    std::unique_ptr<TRUVeJSONObject> j;
    try {
        j = TRUVeJSONObject::Parse(t);
    } catch (const std::exception&) {
        json = false;
        return false;
    }
    const TRUVeJSONValue* r = j->Find(kRetornoIpm);
    if (!r || !r->object())
        return false;
    const TRUVeJSONValue* c = r->object()->Find(QString::fromLatin1(ci::Retorno::code));
    codigo = c && !c->object() && !c->array() ? c->asString().trimmed() : QString();
    mensagem = r->object()->AsString(QString::fromLatin1(ci::Retorno::msg));
    return true;
}

QString RetornoComMensagem(const QString& codigo, const QString& mensagem, bool correcao) {
    PedidoIpm p(kRetornoIpm);
    TRUVeXmlNode* m = PedidoIpm::grupo(p.raiz(), ci::Retorno::mensagem);
    PedidoIpm::filho(*m, ci::Retorno::codigo.tag, codigo);
    PedidoIpm::filho(*m, ci::Retorno::Mensagem.tag, mensagem);
    if (correcao)
        PedidoIpm::filho(*m, ci::Retorno::Correcao.tag, QString());
    return p.texto();
}

QByteArray ValorBasic(TConfiguracoes* AConfiguracoes) {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(AConfiguracoes);
    if (!c)
        return QByteArray();
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    return QByteArrayLiteral("Basic ") + EncodeWin1252(e.WSUser + QLatin1Char(':') + e.WSSenha).toBase64();
}

// The cleaning of every answer of the multipart clients: a PDF, and the national API's answer to the
// DANFSE download, as they came; a JSON "retorno" as one message; an HTML page cut off; bare text as the
// message "999"; the city's references decoded, its line breaks and the blanks between tags dropped.
template <class Transporte> QString TClienteIPM<Transporte>::TratarXmlRetornado(const QString& aXML) {
    if (aXML.contains(QLatin1String("%PDF-")) || this->FPMimeType == QLatin1String("application/json"))
        return aXML;
    const auto semDeclaracao = [](QString s) {
        s = s.trimmed();
        if (s.startsWith(QLatin1String("<?xml"))) {
            const qsizetype f = s.indexOf(QLatin1String("?>"));
            if (f >= 0)
                s = s.mid(f + 2);
        }
        return s.trimmed();
    };
    QString t = semDeclaracao(aXML);
    bool json = false;
    QString codigo, mensagem;
    if (LerRetornoJson(t, json, codigo, mensagem))
        return RetornoComMensagem(esquerdaIpm(codigo, 5), DecodificarReferencias(mensagem), true);
    if (json)
        return QString();
    t = Transporte::TratarXmlRetornado(t);
    if (t.contains(QLatin1String("<codigo_html>")))
        t = TNFSeR_IPM::RemoverCodigoHtml(t);
    else if (!t.contains(QLatin1Char('<')))
        return RetornoComMensagem(QStringLiteral("999"), DecodificarReferencias(t.trimmed()), false);
    if (!t.contains(QLatin1Char('>')))
        return RetornoComMensagem(QString(), DecodificarReferencias(t.trimmed()), true);
    t = semDeclaracao(DecodificarReferencias(t));
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    for (QString antes; antes != t;) {
        antes = t;
        t.replace(QStringLiteral(" <"), QStringLiteral("<"))
            .replace(QStringLiteral("> "), QStringLiteral(">"));
    }
    for (const char* x : {"&#xD;", "&#xd;", "&#13;"})
        t.remove(QLatin1String(x));
    for (const char* br : {"<br >", "<br>", "</br>", "<br/>"})
        t.replace(QLatin1String(br), QStringLiteral(";"));
    return EscaparAmp(t).trimmed();
}

template class TClienteIPM<TRUVeNFSeXWebserviceMisto3>;
template class TClienteIPM<TRUVeNFSeXWebserviceMisto4>;

} // namespace ipm

void TRUVeNFSeXWebserviceIPM101::IncluirCabecalhoHttp() {
    if (UsaCabecalhoAutorizacao())
        FPHttpClient->HeaderReq.append(
            {QByteArrayLiteral("Authorization"), ipm::ValorBasic(FPConfiguracoes)});
}

QStringList TRUVeNFSeXWebserviceIPM101::SegredosDerivados() const {
    const QByteArray b = ipm::ValorBasic(FPConfiguracoes);
    return b.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(b.mid(6))};
}

// --- the "nfse" document -----------------------------------------------------------------------------------

TNFSeW_IPM::TNFSeW_IPM(IRUVeNFSeXProvider& AOwner) : TNFSeWClass(AOwner) {
    TNFSeW_IPM::DefinirConfiguracao();
}

void TNFSeW_IPM::DefinirConfiguracao() {
    TNFSeWClass::DefinirConfiguracao();
    FpGerarID = false;
    FpNrOcorrTagsTomador = 1;
    FpNrOcorrCodigoAtividade = -1;
    NrOcorrindDest = -1;
    GerarGrupoDest = false;
    GerargReeRepRes = false;
}

TNFSeW_IPM101::TNFSeW_IPM101(IRUVeNFSeXProvider& AOwner) : TNFSeW_IPM(AOwner) {
    TNFSeW_IPM101::DefinirConfiguracao();
}

void TNFSeW_IPM101::DefinirConfiguracao() {
    TNFSeW_IPM::DefinirConfiguracao();
    FpGerarID = true;
    FpNrOcorrCodigoAtividade = Provider().GetConfigGeral().Params().ParamTemValor(
                                   QStringLiteral("GerarTag"), QStringLiteral("codigo_atividade"))
                                   ? 1
                                   : -1;
}

QString TNFSeW_IPM::Quebras(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return ComQuebras(t.replace(QLatin1Char('\n'), Opcoes().QuebraLinha));
}

QString TNFSeW_IPM::Tom(const QString& ibge) {
    bool ok = false;
    const int c = ibge.trimmed().toInt(&ok);
    return TraduzirIBGEParaTOM(ok ? c : 0);
}

bool TNFSeW_IPM::GerarXml() {
    namespace n = ci::Nfse;
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Opcoes().DecimalChar = QLatin1Char(',');
    const TConfigGeral& cfg = Provider().GetConfigGeral();
    FpNaoGerarGrupoRps = cfg.Params().TemParametro(QStringLiteral("NaoGerarGrupoRps"));
    Document().Clear();
    TNFSe& x = *NFSe;
    x.InfID.ID = x.IdentificacaoRps.Numero;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::nfse));
    if (FpGerarID && !cfg.Identificador.isEmpty())
        g.no()->SetAttribute(cfg.Identificador, x.InfID.ID);
    const QString id = x.IdentificacaoRps.Numero + QLatin1Char('.') + x.IdentificacaoRps.Serie;
    const bool versao = VersaoNFSe == TVersaoNFSe::ve100 || VersaoNFSe == TVersaoNFSe::ve101;
    if (Ambiente == TRUVeTipoAmbiente::taHomologacao && versao) {
        if (!FpNaoGerarGrupoRps)
            g.campo(n::identificador, QStringLiteral("nfseh_") + id);
        g.campo(n::nfse_teste, QStringLiteral("1"));
    } else if (!FpNaoGerarGrupoRps)
        g.campo(n::identificador, QStringLiteral("nfse_") + id);
    g.anexar(GerarRps());
    g.anexar(GerarNF());
    g.anexar(GerarPrestador());
    g.anexar(GerarTomador());
    g.anexar(GerarItens());
    if (x.IBSCBS.Informado())
        g.anexar(GerarIBSCBS(x.IBSCBS));
    if (x.Genericos.Count() > 0)
        g.anexar(GerarGenericos());
    if (x.SituacaoNfse == TStatusNFSe::snNormal && VersaoNFSe == TVersaoNFSe::ve101)
        g.anexar(GerarFormaPagamento());
    Document().SetRoot(g.fechar());
    return true;
}

TNFSeW_IPM::No TNFSeW_IPM::GerarRps() {
    namespace r = ci::Rps;
    const TNFSe& x = *NFSe;
    bool ok = false;
    const qint64 numero = x.IdentificacaoRps.Numero.trimmed().toLongLong(&ok);
    if (!ok || numero <= 0 || FpNaoGerarGrupoRps)
        return nullptr;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::rps));
    g.campo(r::nro_recibo_provisorio, x.IdentificacaoRps.Numero);
    g.campo(r::serie_recibo_provisorio, x.IdentificacaoRps.Serie);
    g.campo(r::data_emissao_recibo_provisorio, QVariant(x.DataEmissaoRps));
    g.campo(r::hora_emissao_recibo_provisorio, x.DataEmissaoRps.toString(QStringLiteral("HH:mm:ss")));
    return g.fechar();
}

TNFSeW_IPM::No TNFSeW_IPM::GerarNF() {
    namespace f = ci::NF;
    const TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::nf));
    if (x.SituacaoNfse == TStatusNFSe::snCancelado) {
        g.campo(f::numero, x.Numero);
        g.campo(f::situacao, QStringLiteral("C"));
    }
    g.campo(f::data_fato_gerador, QVariant(x.Competencia));
    g.campo(f::valor_total, v.ValorServicos);
    g.campo(f::valor_desconto, v.DescontoIncondicionado);
    g.campo(f::valor_ir, v.ValorIr);
    g.campo(f::valor_inss, v.ValorInss);
    g.campo(f::valor_contribuicao_social, v.ValorCsll);
    if (v.RetidoPis == TnfseSimNao::snNao)
        g.anexar(GerarPisCofins());
    g.campo(f::valor_pis, v.ValorPis);
    g.campo(f::valor_cofins, v.ValorCofins);
    g.campo(f::observacao, Quebras(x.OutrasInformacoes));
    const TgIBSCBS& dps = x.IBSCBS.valores.trib.gIBSCBS;
    if (dps.CST != TCSTIBSCBS::cstNenhum && !dps.cClassTrib.isEmpty())
        g.anexar(ipm::GerarTotaisIBSCBS(*this, x.infNFSe.IBSCBS));
    return g.fechar();
}

TNFSeW_IPM::No TNFSeW_IPM::GerarPisCofins() {
    namespace p = ci::PisCofins;
    const TValores& v = NFSe->Servico.Valores;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::pis_cofins));
    g.campo(p::cst, CSTPisToStr(v.CSTPis));
    g.campo(p::tipo_retencao, tpRetPisCofinsToStr(v.tribFed.tpRetPisCofins));
    g.campo(p::base_calculo, v.BaseCalculo);
    g.campo(p::aliquota_pis, v.AliquotaPis);
    g.campo(p::aliquota_cofins, v.AliquotaCofins);
    return g.fechar();
}

TNFSeW_IPM::No TNFSeW_IPM::GerarPrestador() {
    namespace p = ci::Prestador;
    const TDadosPrestador& x = NFSe->Prestador;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::prestador));
    g.campo(p::cpfcnpj, onlyDigits(x.IdentificacaoPrestador.CpfCnpj));
    g.campo(p::cidade, Tom(x.Endereco.CodigoMunicipio));
    return g.fechar();
}

TNFSeW_IPM::No TNFSeW_IPM::GerarTomador() {
    namespace t = ci::Tomador;
    const TDadosTomador& x = NFSe->Tomador;
    const int T = FpNrOcorrTagsTomador;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::tomador));
    g.campo(t::endereco_informado, Provider().SimNaoOpcToStr(x.Endereco.EnderecoInformado));
    const QString estrangeiro = x.IdentificacaoTomador.DocEstrangeiro.trimmed();
    const QString doc = onlyDigits(x.IdentificacaoTomador.CpfCnpj);
    if (!estrangeiro.isEmpty()) {
        g.campo(t::tipo, QStringLiteral("E"));
        g.campo(t::identificador, estrangeiro);
        g.campo(t::estado, x.Endereco.UF);
        g.campo(t::pais, x.Endereco.xPais);
    } else {
        const TTipoPessoa tp = x.IdentificacaoTomador.Tipo;
        const bool fisica =
            (tp == TTipoPessoa::tpPFNaoIdentificada || tp == TTipoPessoa::tpPF) && doc.size() < 14;
        g.campo(t::tipo, fisica ? QStringLiteral("F") : QStringLiteral("J"));
        g.campo(t::cpfcnpj, doc, T);
        g.campo(t::ie, onlyDigits(x.IdentificacaoTomador.InscricaoEstadual), T);
    }
    g.campo(t::nome_razao_social, x.RazaoSocial, T);
    g.campo(t::sobrenome_nome_fantasia, x.NomeFantasia, T);
    g.campo(t::logradouro, x.Endereco.Endereco, T);
    g.campo(t::email, x.Contato.Email, T);
    g.campo(t::numero_residencia, x.Endereco.Numero);
    g.campo(t::complemento, x.Endereco.Complemento, T);
    g.campo(t::ponto_referencia, x.Endereco.PontoReferencia, T);
    g.campo(t::bairro, x.Endereco.Bairro, T);
    if (!estrangeiro.isEmpty())
        g.campo(t::cidadeNome, x.Endereco.xMunicipio, T);
    else
        g.campo(t::cidade, Tom(x.Endereco.CodigoMunicipio), T);
    g.campo(t::cep, onlyDigits(x.Endereco.CEP), T);
    g.campo(t::ddd_fone_comercial, x.Contato.DDD, T);
    g.campo(t::fone_comercial, x.Contato.Telefone, T);
    // The city takes the residential and fax phones always, and always empty.
    for (const Campo* c : {&t::ddd_fone_residencial, &t::fone_residencial, &t::ddd_fax, &t::fone_fax})
        g.campo(*c, QString(), T);
    return g.fechar();
}

TNFSeW_IPM::No TNFSeW_IPM::GerarItens() {
    namespace i = ci::Item;
    const TDadosServico& s = NFSe->Servico;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::itens));
    for (int k = 0; k < s.ItemServico.Count(); ++k) {
        const TItemServicoCollectionItem& it = *s.ItemServico[k];
        GrupoWriter l(*this, QString::fromLatin1(grIpm::lista));
        l.campo(i::tributa_municipio_prestador, Provider().SimNaoToStr(it.TribMunPrestador));
        l.campo(i::codigo_local_prestacao_servico, Tom(it.CodMunPrestacao));
        l.campo(i::unidade_codigo, UnidadeToStr(it.TipoUnidade));
        l.campo(i::unidade_quantidade, it.Quantidade);
        l.campo(i::unidade_valor_unitario, it.ValorUnitario);
        l.campo(i::codigo_item_lista_servico, onlyDigits(it.ItemListaServico));
        l.campo(i::codigo_nbs, onlyDigits(s.CodigoNBS));
        l.campo(i::codigo_atividade, onlyDigits(it.CodigoCnae), FpNrOcorrCodigoAtividade);
        l.campo(i::descritivo, Quebras(it.Descricao.isEmpty() ? s.Discriminacao : it.Descricao));
        l.campo(i::aliquota_item_lista_servico, it.Aliquota != 0 ? it.Aliquota : s.Valores.Aliquota);
        l.campo(i::situacao_tributaria, it.SituacaoTributaria);
        l.campo(i::valor_tributavel, it.ValorTributavel);
        l.campo(i::valor_deducao, it.ValorDeducoes);
        l.campo(i::valor_desconto_incondicional, it.DescontoIncondicionado);
        l.campo(i::valor_issrf, it.ValorISSRetido,
                it.SituacaoTributaria == 3 || it.SituacaoTributaria == 4 ? 1 : 0);
        l.campo(i::cno, it.CodCNO);
        g.anexar(l.fechar());
    }
    if (s.ItemServico.Count() > ci::kMaximoOcorrencias)
        wAlerta(QStringLiteral("#1"), QString::fromLatin1(grIpm::lista), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(ci::kMaximoOcorrencias));
    return g.fechar();
}

TNFSeW_IPM::No TNFSeW_IPM::GerarGenericos() {
    namespace l = ci::Generico;
    const TGenericosCollection& gs = NFSe->Genericos;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::genericos));
    for (int k = 0; k < gs.Count(); ++k) {
        GrupoWriter linha(*this, QString::fromLatin1(grIpm::linha));
        linha.campo(l::titulo, gs[k]->Titulo);
        linha.campo(l::descricao, gs[k]->Descricao);
        g.anexar(linha.fechar());
    }
    if (gs.Count() > ci::kMaximoOcorrencias)
        wAlerta(QStringLiteral("#1"), QString::fromLatin1(grIpm::linha), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(ci::kMaximoOcorrencias));
    return g.fechar();
}

TNFSeW_IPM::No TNFSeW_IPM::GerarFormaPagamento() {
    namespace p = ci::Pagamento;
    const TCondicaoPagamento& c = NFSe->CondicaoPagamento;
    GrupoWriter g(*this, QString::fromLatin1(grIpm::forma_pagamento));
    g.campo(p::tipo_pagamento, Provider().CondicaoPagToStr(c.Condicao));
    if (c.QtdParcela > 0) {
        GrupoWriter ps(*this, QString::fromLatin1(grIpm::parcelas));
        for (int k = 0; k < c.Parcelas.Count(); ++k) {
            GrupoWriter pa(*this, QString::fromLatin1(grIpm::parcela));
            pa.campo(p::numero, c.Parcelas[k]->Parcela);
            pa.campo(p::valor, c.Parcelas[k]->Valor);
            pa.campo(p::data_vencimento, QVariant(c.Parcelas[k]->DataVencimento));
            ps.anexar(pa.fechar());
        }
        if (c.Parcelas.Count() > ci::kMaximoOcorrencias)
            wAlerta(QStringLiteral("#1"), QString::fromLatin1(grIpm::parcela), QString(),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                        QString::number(ci::kMaximoOcorrencias));
        g.anexar(ps.fechar());
    }
    return g.fechar();
}

// --- reading
// -------------------------------------------------------------------------------------------------

QString TNFSeR_IPM::RemoverCodigoHtml(const QString& t) {
    const qsizetype i = t.indexOf(QLatin1String("<codigo_html>"));
    return i < 0 ? t : t.left(i) + QStringLiteral("</retorno>");
}

QString TNFSeR_IPM::NormatizarXml(const QString& XML) {
    return TNFSeRClass::NormatizarXml(RemoverCodigoHtml(XML));
}

QString TNFSeR_IPM::Ibge(const QString& tom) {
    const QString t = tom.trimmed();
    if (t.isEmpty())
        return QString();
    const QString c = TraduzirTOMParaIBGE(t);
    if (c == QLatin1String("-1"))
        throw EConvertError(QStringLiteral("Conteúdo inválido em cidade: '%1' não é um código TOM").arg(t));
    return c;
}

QDateTime TNFSeR_IPM::DataHora(const QString& data, const QString& hora) const {
    const QString d = data.trimmed();
    if (d.isEmpty())
        return QDateTime();
    const QString h = hora.section(QLatin1Char('-'), 0, 0).trimmed();
    const QDate dia = QDate::fromString(d.left(10), QStringLiteral("dd/MM/yyyy"));
    QTime t = h.isEmpty() ? QTime(0, 0) : QTime::fromString(h.left(8), QStringLiteral("HH:mm:ss"));
    if (!t.isValid() && h.size() == 5)
        t = QTime::fromString(h, QStringLiteral("HH:mm"));
    if (!dia.isValid() || !t.isValid())
        throw EConvertError(QStringLiteral("Conteúdo inválido: '%1 %2' não é uma data e hora").arg(d, h));
    const QTimeZone zona = FusoDaCidade();
    return zona.isValid() ? QDateTime(dia, t, zona) : QDateTime(dia, t);
}

bool TNFSeR_IPM::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        ok = LerXmlNfse(IniciarLeitura());
        NFSe->tpXML = TtpXML::txmlNFSe;
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

bool TNFSeR_IPM::LerXmlNfse(NoC ANode) {
    if (!ANode)
        return true;
    const NoC n = la::filho(ANode, grIpm::nfse) ? la::filho(ANode, grIpm::nfse) : ANode;
    LerRps(la::filho(n, grIpm::rps));
    LerTomador(la::filho(n, grIpm::tomador));
    LerPrestador(la::filho(n, grIpm::prestador));
    LerItens(la::filho(n, grIpm::itens));
    LerNF(la::filho(n, grIpm::nf));
    LerFormaPagamento(la::filho(n, grIpm::forma_pagamento));
    return true;
}

void TNFSeR_IPM::LerRps(NoC g) {
    namespace r = ci::Rps;
    if (!g)
        return;
    TNFSe& x = *NFSe;
    x.DataEmissao = DataHora(la::texto(g, r::data_emissao_recibo_provisorio),
                             la::texto(g, r::hora_emissao_recibo_provisorio));
    x.DataEmissaoRps = x.DataEmissao;
    x.IdentificacaoRps.Numero = la::texto(g, r::nro_recibo_provisorio);
    x.IdentificacaoRps.Serie = la::texto(g, r::serie_recibo_provisorio);
}

void TNFSeR_IPM::LerTomador(NoC g) {
    namespace t = ci::Tomador;
    if (!g)
        return;
    TDadosTomador& x = NFSe->Tomador;
    x.RazaoSocial = la::texto(g, t::nome_razao_social);
    x.NomeFantasia = la::texto(g, t::sobrenome_nome_fantasia);
    bool ok = false;
    x.Endereco.EnderecoInformado = Provider().StrToSimNaoOpc(ok, la::texto(g, t::endereco_informado));
    x.Endereco.Endereco = la::texto(g, t::logradouro);
    x.Endereco.Numero = la::texto(g, t::numero_residencia);
    x.Endereco.Complemento = la::texto(g, t::complemento);
    x.Endereco.PontoReferencia = la::texto(g, t::ponto_referencia);
    x.Endereco.Bairro = la::texto(g, t::bairro);
    QString& doc = x.IdentificacaoTomador.CpfCnpj;
    doc = onlyDigits(la::texto(g, t::cpfcnpj));
    const QString tipo = la::texto(g, t::tipo).trimmed();
    if (tipo != QLatin1String("E")) {
        x.Endereco.CodigoMunicipio = Ibge(la::texto(g, t::cidade));
        x.Endereco.CEP = la::texto(g, t::cep);
        if (const int c = x.Endereco.CodigoMunicipio.toInt(); c > 0) {
            QString uf;
            BuscarUFNomeMunicipio(c, uf, x.Endereco.xMunicipio);
            if (x.Endereco.UF.isEmpty())
                x.Endereco.UF = uf;
        }
        if (tipo != QLatin1String("J") && tipo != QLatin1String("2")) {
            doc = esquerdaIpm(doc, 11);
            x.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
        } else {
            doc = esquerdaIpm(doc, 14);
            x.IdentificacaoTomador.Tipo =
                x.Endereco.CodigoMunicipio != NFSe->Prestador.Endereco.CodigoMunicipio
                    ? TTipoPessoa::tpPJforaMunicipio
                    : TTipoPessoa::tpPJdoMunicipio;
        }
        x.IdentificacaoTomador.InscricaoEstadual = la::texto(g, t::ie);
    } else {
        x.IdentificacaoTomador.DocEstrangeiro = la::texto(g, t::identificador);
        x.Endereco.UF = la::texto(g, t::estado);
        x.Endereco.xPais = la::texto(g, t::pais);
        x.Endereco.xMunicipio = la::texto(g, t::cidadeNome);
    }
    x.Contato.DDD = la::texto(g, t::ddd_fone_comercial);
    x.Contato.Telefone = la::texto(g, t::fone_comercial);
    x.Contato.Email = la::texto(g, t::email);
}

void TNFSeR_IPM::LerPrestador(NoC g) {
    namespace p = ci::Prestador;
    if (!g)
        return;
    TDadosPrestador& x = NFSe->Prestador;
    x.IdentificacaoPrestador.CpfCnpj = esquerdaIpm(onlyDigits(la::texto(g, p::cpfcnpj)), 14);
    x.Endereco.CodigoMunicipio = Ibge(la::texto(g, p::cidade));
    if (const int c = x.Endereco.CodigoMunicipio.toInt(); c > 0) {
        QString uf;
        BuscarUFNomeMunicipio(c, uf, x.Endereco.xMunicipio);
        if (x.Endereco.UF.isEmpty())
            x.Endereco.UF = uf;
    }
}

void TNFSeR_IPM::LerItens(NoC g) {
    namespace i = ci::Item;
    if (!g)
        return;
    TDadosServico& s = NFSe->Servico;
    TValores& v = s.Valores;
    v.ValorIssRetido = v.BaseCalculo = v.ValorIss = v.ValorInss = v.Aliquota = 0;
    std::vector<NoC> itens = talvex::dfe::filhosQualquerNs(g, QString::fromLatin1(grIpm::lista));
    if (itens.empty())
        itens = talvex::dfe::filhosQualquerNs(g, QString::fromLatin1(grIpm::item));
    for (NoC e : itens) {
        TItemServicoCollectionItem& it = *s.ItemServico.New();
        bool ok = false;
        it.TribMunPrestador = Provider().StrToSimNao(ok, la::texto(e, i::tributa_municipio_prestador));
        it.CodMunPrestacao = Ibge(la::texto(e, i::codigo_local_prestacao_servico));
        it.ItemListaServico = esquerdaIpm(la::texto(e, i::codigo_item_lista_servico).trimmed(), 4);
        it.xItemListaServico = BuscarDescricaoServico(it.ItemListaServico);
        if (const QString u = la::texto(e, i::unidade_codigo).trimmed(); !u.isEmpty())
            it.TipoUnidade = StrToUnidade(ok, u);
        if (const QString c = la::texto(e, i::codigo_atividade).trimmed(); !c.isEmpty())
            it.CodigoCnae = esquerdaIpm(c, 9);
        it.Quantidade = decIpm(e, i::unidade_quantidade);
        it.ValorUnitario = decIpm(e, i::unidade_valor_unitario);
        it.Descricao = SemQuebras(la::texto(e, i::descritivo));
        it.Aliquota = decIpm(e, i::aliquota_item_lista_servico);
        it.SituacaoTributaria = int(decIpm(e, i::situacao_tributaria));
        it.ValorTributavel = decIpm(e, i::valor_tributavel);
        it.ValorDeducoes = decIpm(e, i::valor_deducao);
        it.BaseCalculo = it.ValorTributavel;
        it.ValorISSRetido = decIpm(e, i::valor_issrf);
        // The name the writer writes, so that the discount survives a round trip.
        it.DescontoIncondicionado = decIpm(e, i::valor_desconto_incondicional);
        if (it.ValorTotal == 0)
            it.ValorTotal = it.ValorUnitario * it.Quantidade;
        it.ValorISS = it.Aliquota * it.BaseCalculo / 100;
        v.Aliquota = it.Aliquota;
        v.ValorIssRetido += it.ValorISSRetido;
        v.BaseCalculo += it.BaseCalculo;
        v.ValorIss += it.ValorISS;
        v.ValorInss += decIpm(e, i::valor_inss);
        it.CodCNO = la::texto(e, i::cno);
    }
    if (v.ValorIssRetido > 0)
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    if (s.ItemServico.Count() == 0)
        return;
    const TItemServicoCollectionItem& primeiro = *s.ItemServico[0];
    s.CodigoMunicipio = primeiro.CodMunPrestacao;
    s.MunicipioIncidencia = primeiro.TribMunPrestador == TnfseSimNao::snSim
                                ? primeiro.CodMunPrestacao.toInt()
                                : NFSe->Tomador.Endereco.CodigoMunicipio.toInt();
    if (s.MunicipioIncidencia > 0) {
        QString uf, nome;
        BuscarUFNomeMunicipio(s.MunicipioIncidencia, uf, nome);
        s.MunicipioPrestacaoServico = s.xMunicipioIncidencia = nome + QLatin1Char('/') + uf;
    } else {
        s.MunicipioPrestacaoServico.clear();
        s.xMunicipioIncidencia.clear();
    }
}

void TNFSeR_IPM::LerNF(NoC g) {
    namespace f = ci::NF;
    if (!g)
        return;
    TNFSe& x = *NFSe;
    x.Numero = la::texto(g, f::numero);
    x.CodigoVerificacao = la::texto(g, f::codigo_autenticidade);
    if (x.CodigoVerificacao.trimmed().isEmpty())
        x.CodigoVerificacao = la::texto(g, f::cod_verificador_autenticidade);
    x.ChaveAcesso = la::texto(g, f::chave_acesso_nfse_nacional);
    x.Link = la::semAmp(la::texto(g, f::link_nfse));
    x.Competencia = DataHora(la::texto(g, f::data_fato_gerador), QString());
    if (!x.Competencia.isValid())
        x.Competencia = DataHora(la::texto(g, f::data_fato), QString());
    if (x.Numero.isEmpty()) {
        x.Numero = la::texto(g, f::numero_nfse);
        x.SeriePrestacao = la::texto(g, f::serie_nfse);
        x.DataEmissao = DataHora(la::texto(g, f::data_nfse), la::texto(g, f::hora_nfse));
    }
    bool ok = false;
    x.SituacaoNfse = la::texto(g, f::situacao) == QLatin1String("C")
                         ? TStatusNFSe::snCancelado
                         : StrToStatusNFSe(ok, la::texto(g, f::situacao_codigo_nfse));
    x.OutrasInformacoes = SemQuebras(la::texto(g, f::observacao));
    TValores& v = x.Servico.Valores;
    v.ValorServicos = decIpm(g, f::valor_total);
    v.ValorIr = decIpm(g, f::valor_ir);
    v.ValorInss = decIpm(g, f::valor_inss);
    v.ValorCsll = decIpm(g, f::valor_contribuicao_social);
    v.ValorPis = decIpm(g, f::valor_pis);
    v.ValorCofins = decIpm(g, f::valor_cofins);
    v.DescontoIncondicionado = decIpm(g, f::valor_desconto);
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.DescontoCondicionado +
                                            v.DescontoIncondicionado + v.ValorIssRetido);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

void TNFSeR_IPM::LerFormaPagamento(NoC g) {
    namespace p = ci::Pagamento;
    if (!g)
        return;
    TCondicaoPagamento& c = NFSe->CondicaoPagamento;
    bool ok = false;
    c.Condicao = Provider().StrToCondicaoPag(ok, la::texto(g, p::tipo_pagamento));
    if (const NoC ps = la::filho(g, grIpm::parcelas))
        for (NoC e : talvex::dfe::filhosQualquerNs(ps, QString::fromLatin1(grIpm::parcela))) {
            TParcelasCollectionItem& pa = *c.Parcelas.New();
            pa.Parcela = la::texto(e, p::numero);
            pa.Valor = decIpm(e, p::valor);
            pa.DataVencimento = DataHora(la::texto(e, p::data_vencimento), QString());
        }
    c.QtdParcela = c.Parcelas.Count();
}

} // namespace talvex::nfse
