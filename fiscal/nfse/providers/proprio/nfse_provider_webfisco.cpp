#include "fiscal/nfse/providers/proprio/nfse_provider_webfisco.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/providers/proprio/campos_webfisco.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <array>
#include <iterator>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace cwf = campos::webfisco;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using No = const TRUVeXmlNode*;

// A numbered row ("item%1") with its number; the tag lives in `buffer` while the row is used.
Campo numeradoWebFisco(const Campo& c, int n, QByteArray& buffer) {
    buffer = c.tagTexto().arg(n).toLatin1();
    return c.comTag(buffer.constData());
}

QString cnpjWebFisco(const QString& s) {
    QString d;
    for (QChar ch : s)
        if (ch.isLetterOrNumber())
            d += ch;
    d = d.rightJustified(14, QLatin1Char('0'));
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString cpfCnpjWebFisco(const QString& s) {
    QString d;
    for (QChar ch : s)
        if (ch.isLetterOrNumber())
            d += ch;
    if (d.size() == 11)
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    if (d.size() == 14)
        return cnpjWebFisco(d);
    return s;
}

QString diaWebFisco(const QDateTime& d) {
    return d.isValid() && d.date().year() > 1900 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The taker's location: "BR", "EXTERIOR" or "NAOINFORMADO".
QString localWebFisco(const QString& xPais) {
    const QString p = xPais.trimmed().toUpper();
    if (p.isEmpty())
        return QStringLiteral("NAOINFORMADO");
    if (p == QLatin1String("BR") || p == QLatin1String("BRASIL") || p == QLatin1String("BRAZIL"))
        return QStringLiteral("BR");
    return QStringLiteral("EXTERIOR");
}

QString siglaWebFisco(const QString& xPais) {
    const QString p = xPais.trimmed().toUpper();
    return p.size() == 2 ? p : QString();
}

// A string parameter of the RPC element (the envelope declares the prefixes).
void elementoWebFisco(TRUVeXmlNode* pai, const char* nome, const QString& valor) {
    TRUVeXmlNode* n = pai->AddChild(QString::fromLatin1(nome));
    n->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("xsd:string"));
    n->SetContent(valor);
}

// The answer's elements stand side by side under "item" (kept around them) or inside one element of their
// own.
No raizWebFisco(const TRUVeXmlDocument& doc) {
    No raiz = doc.Root();
    std::vector<No> filhos;
    for (int i = 0; i < raiz->Childrens().Count(); ++i)
        if (raiz->Childrens()[i]->NodeType() == TRUVeXmlNodeType::ntElement)
            filhos.push_back(raiz->Childrens()[i]);
    if (filhos.size() == 1 && !la::filho(raiz, cwf::okk.tag))
        raiz = filhos.front();
    return raiz;
}

QString semAmpWebFisco(QString s) {
    return s.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

namespace {

// What both layouts derive from the note before the first element, and the element rules they share: every
// element through the field table with occurrence 1 and "xsi:type" text; an empty value a text element.
class EscritaWebFisco {
public:
    EscritaWebFisco(TNFSeWClass& w, TNFSe& x)
        : FW(recomecado(w)), x(x), v(x.Servico.Valores), t(x.Tomador), itens(x.Servico.ItemServico),
          local(localWebFisco(t.Endereco.xPais)), g(w, cwf::Grupo::EnvNfe.tagTexto()) {
        // With no item there is no description to send.
        if (itens.Count() == 0)
            throw ERUVeDFeException(QStringLiteral("O RPS %1 não tem item de serviço; informe ao menos um.")
                                        .arg(x.IdentificacaoRps.Numero));
        exterior = local == QLatin1String("EXTERIOR");
        brasil = local == QLatin1String("BR");
        nif = t.IdentificacaoTomador.Nif.trimmed();
        nifinf = exterior ? (nif.isEmpty() ? QStringLiteral("0") : QStringLiteral("1")) : QString();
        simples = x.OptanteSimplesNacional == TnfseSimNao::snSim;
        producao = w.Ambiente == TRUVeTipoAmbiente::taProducao;
        cst = CSTPisToStr(v.CSTPis).trimmed();
        if (cst.isEmpty())
            cst = QStringLiteral("00");
    }

    // Each layout's writing starts from the writer's settings, no alert and an empty document.
    static TNFSeWClass& recomecado(TNFSeWClass& w) {
        w.DefinirConfiguracao();
        w.ListaDeAlertas().clear();
        w.Document().Clear();
        return w;
    }

    void campo(const Campo& c, const QVariant& valor) {
        if (auto n = talvex::dfe::escreverCampo(FW, c, valor, 1)) {
            n->SetAttribute(QStringLiteral("xsi:type"), QStringLiteral("xsd:string"));
            g.anexar(std::move(n));
        }
    }
    void numerado(const Campo& c, int n, const QVariant& valor) {
        campo(numeradoWebFisco(c, n, buffer), valor);
    }
    // An empty text element of the same lengths.
    void vazio(const Campo& c) { campo(c.comTipo(TRUVeTipoCampo::tcStr, c.max), QString()); }
    void numeradoVazio(const Campo& c, int n) {
        numerado(c.comTipo(TRUVeTipoCampo::tcStr, c.max), n, QString());
    }
    // The value when it is set; otherwise empty.
    void seTem(const Campo& c, bool tem, const QVariant& valor) {
        if (tem)
            campo(c, valor);
        else
            vazio(c);
    }
    void positivo(const Campo& c, double valor) { seTem(c, valor > 0, valor); }
    void positivos(std::initializer_list<std::pair<const Campo*, double>> linhas) {
        for (const auto& [c, valor] : linhas)
            positivo(*c, valor);
    }

    // The login (production only), the city hall, the issuer and the RPS number.
    void login() {
        if (producao) {
            campo(cwf::usuario, FW.Usuario);
            campo(cwf::pass, FW.Senha);
        }
        campo(cwf::prf, producao ? cnpjWebFisco(FW.CNPJPrefeitura) : QStringLiteral("00.000.000/0000-00"));
        campo(cwf::usr, cpfCnpjWebFisco(x.Prestador.IdentificacaoPrestador.CpfCnpj));
        campo(cwf::ctr, x.IdentificacaoRps.Numero);
    }
    void documentoTomador() {
        campo(cwf::cnpjcpfnif, brasil ? cpfCnpjWebFisco(t.IdentificacaoTomador.CpfCnpj)
                               : nifinf == QLatin1String("1") ? nif
                                                              : QString());
    }
    void localTomador() {
        campo(cwf::localestab, local);
        campo(cwf::nifinf, nifinf);
        campo(cwf::nifmotivo,
              nifinf == QLatin1String("0") ? NaoNIFToStr(t.IdentificacaoTomador.cNaoNIF) : QString());
    }
    void paisTomador() {
        campo(cwf::pais, exterior ? siglaWebFisco(t.Endereco.xPais) : QString());
        campo(cwf::epr, exterior ? t.Endereco.UF : QString());
    }
    void enderecoTomador() {
        campo(cwf::lgr, t.Endereco.Endereco);
        campo(cwf::num, t.Endereco.Numero);
        campo(cwf::cpl, t.Endereco.Complemento);
        campo(cwf::bai, t.Endereco.Bairro);
    }
    void paisServico() {
        const QString p = siglaWebFisco(x.Servico.xPais);
        campo(cwf::paisloc, p.isEmpty() ? QStringLiteral("BR") : p);
    }
    void pisCofinsCodigos() {
        campo(cwf::codnbs, x.Servico.CodigoNBS);
        campo(cwf::clatribscbs, x.Servico.cClassTrib);
        campo(cwf::sittribpiscofins, cst);
        campo(cwf::tipretpiscofins, tpRetPisCofinsToStr(v.tpRetPisCofins));
    }
    // Without a PIS/COFINS situation, the six elements empty.
    void pisCofins(double base) {
        const bool comPis = cst != QLatin1String("00");
        const std::pair<const Campo*, double> linhas[] = {
            {&cwf::bpis, base},    {&cwf::apis, v.AliquotaPis},       {&cwf::pis, v.ValorPis},
            {&cwf::bcofins, base}, {&cwf::acofins, v.AliquotaCofins}, {&cwf::cofins, v.ValorCofins}};
        for (const auto& [c, valor] : linhas)
            seTem(*c, comPis, valor);
    }
    void impret() {
        campo(cwf::impret, v.IssRetido == TnfseSituacaoTributaria::stRetencao ? QStringLiteral("SIM")
                                                                              : QStringLiteral("NAO"));
    }
    void issRecolhido() {
        campo(cwf::issrec, v.ValorIss - v.ValorIssRetido);
        campo(cwf::liqpag, v.ValorServicos - v.DescontoIncondicionado - v.DescontoCondicionado -
                               v.OutrosDescontos - v.ValorIssRetido);
    }
    void simplesNacional() {
        campo(cwf::ssusr, simples ? QStringLiteral("SIM") : QStringLiteral("NAO"));
        campo(cwf::ssanexo, simples ? x.Prestador.Anexo : QString());
        campo(cwf::ssdtini.comTipo(TRUVeTipoCampo::tcStr, cwf::ssdtini.max),
              simples ? diaWebFisco(x.Prestador.DataInicioAtividade) : QString());
    }
    // Layout 1.01 leaves the option, the CIB and the foreign-trade codes empty when they are not set.
    void obra(bool vazioSemOpcao) {
        const TDadosConstrucaoCivil& o = x.ConstrucaoCivil;
        const bool opcao = !vazioSemOpcao || o.infobrasopcao >= 1;
        seTem(cwf::infobrasopcao, opcao, o.infobrasopcao);
        campo(cwf::infobrascodobra, o.CodigoObra);
        campo(cwf::infobrasim, o.inscImobFisc);
        campo(cwf::ccib, opcao ? QString::number(o.Cib).rightJustified(8, QLatin1Char('0')) : QString());
        lugar(o.Endereco,
              {&cwf::infobrascep, &cwf::infobrasmunicipio, &cwf::infobrasuf, &cwf::infobraslogradouro,
               &cwf::infobrasnumero, &cwf::infobrascomplemento, &cwf::infobrasbairro});
    }
    void evento(bool vazioSemOpcao) {
        const TEvento& e = x.Servico.Evento;
        seTem(cwf::eventoopcao, !vazioSemOpcao || e.infoatividadeeventoopcao >= 1,
              e.infoatividadeeventoopcao);
        campo(cwf::eventoinicio.comTipo(TRUVeTipoCampo::tcStr, cwf::eventoinicio.max), diaWebFisco(e.dtIni));
        campo(cwf::eventofim.comTipo(TRUVeTipoCampo::tcStr, cwf::eventofim.max), diaWebFisco(e.dtFim));
        campo(cwf::eventodescricao, e.xNome);
        campo(cwf::eventoid, e.idAtvEvt);
        lugar(e.Endereco, {&cwf::eventocep, &cwf::eventomunicipio, &cwf::eventouf, &cwf::eventologradouro,
                           &cwf::eventonumero, &cwf::eventocomplemento, &cwf::eventobairro});
    }
    // A place of the building or of the event: CEP digits, city, state, street, number, complement, district.
    template <class Endereco> void lugar(const Endereco& a, const std::array<const Campo*, 7>& c) {
        const QString valores[] = {talvex::text::onlyDigits(a.CEP),
                                   a.CodigoMunicipio,
                                   a.UF,
                                   a.Endereco,
                                   a.Numero,
                                   a.Complemento,
                                   a.Bairro};
        for (size_t i = 0; i < c.size(); ++i)
            campo(*c[i], valores[i]);
    }
    // Layout 1.00 writes the raw ordinals; 1.01 the converters' codes, empty when not set.
    void comercioExterior(bool codigos) {
        const TComExterior& ce = x.Servico.comExt;
        auto dois = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
        if (!codigos) {
            campo(cwf::modoprest, QString::number(int(ce.mdPrestacao)));
            campo(cwf::vinculo, QString::number(int(ce.vincPrest)));
            campo(cwf::moeda, QString::number(ce.tpMoeda).rightJustified(3, QLatin1Char('0')));
            campo(cwf::vlrmoeda, double(ce.vServMoeda));
            campo(cwf::mecprest, dois(int(ce.mecAFComexP)));
            campo(cwf::mectomador, dois(int(ce.mecAFComexT)));
            campo(cwf::movtempbens, QString::number(int(ce.movTempBens)));
        } else {
            campo(cwf::modoprest, mdPrestacaoToStr(ce.mdPrestacao));
            const QString vinculo = vincPrestToStr(ce.vincPrest);
            campo(cwf::vinculo, vinculo == QLatin1String("9") ? QString() : vinculo);
            campo(cwf::moeda, ce.tpMoeda >= 1
                                  ? QString::number(ce.tpMoeda).rightJustified(3, QLatin1Char('0'))
                                  : QString());
            positivo(cwf::vlrmoeda, ce.vServMoeda);
            campo(cwf::mecprest,
                  ce.mecAFComexP != TmecAFComexP::mapsDesconhecido ? dois(int(ce.mecAFComexP)) : QString());
            campo(cwf::mectomador,
                  ce.mecAFComexT != TmecAFComexT::matsDesconhecido ? dois(int(ce.mecAFComexT)) : QString());
            campo(cwf::movtempbens, ce.movTempBens != TMovTempBens::mtDesconhecido
                                        ? QString::number(int(ce.movTempBens))
                                        : QString());
        }
        campo(cwf::didsidadri, ce.nDI);
        campo(cwf::reaverb, ce.nRE);
        campo(cwf::mdic, !codigos || ce.mdic < 2 ? QString::number(ce.mdic) : QString());
    }

    void fechar() {
        std::unique_ptr<TRUVeXmlNode> raiz = g.fechar();
        raiz->SetAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral(TALVEX_XMLNS_XSI));
        raiz->SetAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral(TALVEX_XMLNS_XSD));
        FW.Document().SetRoot(std::move(raiz));
    }

    TNFSeWClass& FW;
    TNFSe& x;
    const TValores& v;
    const TDadosTomador& t;
    const TItemServicoCollection& itens;
    const QString local;
    bool exterior = false, brasil = false, simples = false, producao = false;
    QString nif, nifinf, cst;

private:
    GrupoWriter g;
    QByteArray buffer;
};

} // namespace

bool TNFSeW_WebFisco::GerarXml() {
    EscritaWebFisco e(*this, *NFSe);
    const TNFSe& x = e.x;
    const TValores& v = e.v;
    const TDadosTomador& t = e.t;
    const TItemServicoCollection& itens = e.itens;
    const bool simples = e.simples;
    const QString vazio;

    e.login();
    e.documentoTomador();
    e.campo(cwf::cnpjcpfnifnome, t.RazaoSocial);
    e.campo(cwf::ie, t.IdentificacaoTomador.InscricaoEstadual);
    e.campo(cwf::im, t.IdentificacaoTomador.InscricaoMunicipal);
    e.enderecoTomador();
    e.campo(cwf::cid, e.brasil ? t.Endereco.xMunicipio : vazio);
    e.campo(cwf::est, e.brasil ? t.Endereco.UF : vazio);
    e.campo(cwf::cep, talvex::text::onlyDigits(t.Endereco.CEP));
    e.campo(cwf::fon, t.Contato.Telefone);
    e.campo(cwf::mail, t.Contato.Email);
    e.campo(cwf::dataemissao, QVariant(x.DataEmissao));
    e.localTomador();
    e.paisTomador();
    const TParcelasCollection& parcelas = x.CondicaoPagamento.Parcelas;
    for (int n = 1; n <= cwf::kParcelasPreenchidas; ++n) {
        const TParcelasCollectionItem* p = n <= parcelas.Count() ? parcelas[n - 1] : nullptr;
        e.numerado(cwf::fn, n, p ? p->Parcela : vazio);
        if (p && p->DataVencimento.isValid() && p->DataVencimento.date().year() > 1900)
            e.numerado(cwf::fd, n, QVariant(p->DataVencimento));
        else
            e.numeradoVazio(cwf::fd, n);
        if (p && p->Valor > 0)
            e.numerado(cwf::fv, n, double(p->Valor));
        else
            e.numeradoVazio(cwf::fv, n);
    }
    for (int n = 1; n <= cwf::kItens; ++n)
        e.numerado(cwf::item, n, n <= itens.Count() ? itens[n - 1]->ItemListaServico : vazio);
    for (int n = 1; n <= cwf::kItens; ++n)
        e.numerado(cwf::aliq, n, n <= itens.Count() ? double(itens[n - 1]->Aliquota) : 0.0);
    for (int n = 1; n <= cwf::kItens; ++n)
        e.numerado(cwf::val, n, n <= itens.Count() ? double(itens[n - 1]->ValorUnitario) : 0.0);
    e.pisCofinsCodigos();
    e.campo(cwf::loc, x.Prestador.Endereco.CodigoMunicipio == QString::number(x.Servico.MunicipioIncidencia)
                          ? QStringLiteral("0000")
                          : x.Servico.CodigoMunicipio);
    e.impret();
    e.campo(cwf::txt, itens[0]->Descricao);
    for (const Campo* c : {&cwf::impfederal, &cwf::impestadual, &cwf::impmunicipal})
        e.seTem(*c, !simples, 0.0);
    e.campo(cwf::valTotal, double(v.ValorServicos));
    e.campo(cwf::valtrib, double(v.ValorServicos));
    e.campo(cwf::iss, double(v.ValorIss));
    e.campo(cwf::issret, double(v.ValorIssRetido));
    e.issRecolhido();
    e.campo(cwf::desci, double(v.DescontoIncondicionado));
    e.campo(cwf::desco, double(v.DescontoCondicionado));
    e.positivos({{&cwf::binss, v.tribFed.vBCPCP},
                 {&cwf::birrf, v.tribFed.vBCPIRRF},
                 {&cwf::bcsll, v.tribFed.vBCCSLL},
                 {&cwf::airrf, v.AliquotaIr},
                 {&cwf::irrf, v.ValorIr},
                 {&cwf::acsll, v.AliquotaCsll},
                 {&cwf::csll, v.ValorCsll},
                 {&cwf::ainss, v.AliquotaInss},
                 {&cwf::inss, v.ValorInss}});
    e.pisCofins(0.0);
    for (int n = cwf::kItens + 1; n <= cwf::kSlotsItem; ++n)
        e.numerado(cwf::item, n, vazio);
    for (int n = cwf::kItens + 1; n <= cwf::kSlotsItem; ++n)
        e.numerado(cwf::aliq, n, 0.0);
    for (int n = cwf::kItens + 1; n <= cwf::kSlotsItem; ++n)
        e.numerado(cwf::valSlot, n, 0.0);
    for (int n = 1; n <= cwf::kSlotsItem; ++n)
        e.numerado(cwf::iteser, n, n == 1 && simples ? x.Servico.ItemListaServico : vazio);
    for (int n = 1; n <= cwf::kSlotsItem; ++n)
        e.numerado(cwf::alqser, n, n == 1 && simples ? double(v.Aliquota) : 0.0);
    for (int n = 1; n <= cwf::kSlotsItem; ++n)
        e.numerado(cwf::valser, n, n == 1 && simples ? double(v.ValorServicos) : 0.0);
    e.paisServico();
    e.campo(cwf::ssrecbr, simples ? double(x.Prestador.ValorReceitaBruta) : 0.0);
    e.simplesNacional();
    e.campo(cwf::percded, vazio);
    e.positivo(cwf::per2, v.AliquotaDeducoes);
    e.obra(false);
    e.evento(false);
    e.comercioExterior(false);
    for (int n = 1; n <= cwf::kGruposSa; ++n)
        for (const char* nome : cwf::kItensSa)
            e.numerado(cwf::itemsa.comTag(nome), n, vazio);
    e.campo(cwf::sslimite, QStringLiteral("NAO"));
    e.positivo(cwf::descoutros, v.OutrosDescontos);
    for (int n = cwf::kParcelasPreenchidas + 1; n <= cwf::kParcelas; ++n) {
        e.numerado(cwf::fn, n, vazio);
        e.numeradoVazio(cwf::fd, n);
        e.numeradoVazio(cwf::fv, n);
    }
    e.fechar();
    return true;
}

// Layout 1.01: the same elements in another order, one service item, no instalments and no Simples Nacional
// slots; the approximate-tax percentages and the PIS/COFINS base from the note.
bool TNFSeW_WebFisco101::GerarXml() {
    EscritaWebFisco e(*this, *NFSe);
    const TNFSe& x = e.x;
    const TValores& v = e.v;
    const TDadosTomador& t = e.t;
    const TItemServicoCollectionItem& item = *e.itens[0];
    const QString vazio;

    e.login();
    e.campo(cwf::dataemissao, QVariant(x.DataEmissao));
    e.localTomador();
    e.documentoTomador();
    e.campo(cwf::cnpjcpfnifnome, t.RazaoSocial);
    e.campo(cwf::im, t.IdentificacaoTomador.InscricaoMunicipal);
    e.campo(cwf::ie, t.IdentificacaoTomador.InscricaoEstadual);
    e.enderecoTomador();
    e.campo(cwf::cep, talvex::text::onlyDigits(t.Endereco.CEP));
    e.campo(cwf::cid, e.brasil ? t.Endereco.CodigoMunicipio : vazio);
    e.campo(cwf::est, e.brasil ? t.Endereco.UF : vazio);
    e.paisTomador();
    e.campo(cwf::fone, t.Contato.Telefone);
    e.campo(cwf::mail, t.Contato.Email);
    e.paisServico();
    e.campo(cwf::loc, x.Servico.CodigoMunicipio.trimmed().isEmpty() ? QStringLiteral("0000")
                                                                    : x.Servico.CodigoMunicipio);
    e.campo(cwf::txt, item.Descricao);
    const TtotTrib& tt = v.totTrib;
    e.campo(cwf::impfederal, e.simples ? 0.0 : double(tt.pTotTribFed));
    e.campo(cwf::impestadual, e.simples ? 0.0 : double(tt.pTotTribEst));
    e.campo(cwf::impmunicipal, e.simples ? 0.0 : double(tt.pTotTribMun));
    QByteArray b;
    e.campo(numeradoWebFisco(cwf::item, 1, b), item.ItemListaServico);
    e.campo(numeradoWebFisco(cwf::aliq, 1, b), double(item.Aliquota));
    e.impret();
    e.campo(numeradoWebFisco(cwf::val, 1, b), double(item.ValorUnitario));
    e.pisCofinsCodigos();
    e.pisCofins(v.BaseCalculoPisCofins);
    e.positivos({{&cwf::birrf, v.tribFed.vBCPIRRF},
                 {&cwf::airrf, v.AliquotaIr},
                 {&cwf::irrf, v.ValorIr},
                 {&cwf::bcsll, v.tribFed.vBCCSLL},
                 {&cwf::acsll, v.AliquotaCsll},
                 {&cwf::csll, v.ValorCsll},
                 {&cwf::binss, v.tribFed.vBCPCP},
                 {&cwf::ainss, v.AliquotaInss},
                 {&cwf::inss, v.ValorInss},
                 {&cwf::desci, v.DescontoIncondicionado},
                 {&cwf::desco, v.DescontoCondicionado},
                 {&cwf::descoutros, v.OutrosDescontos}});
    e.campo(cwf::per, vazio);
    e.positivo(cwf::per2, v.AliquotaDeducoes);
    e.campo(cwf::valtrib, double(v.ValorServicos));
    e.campo(cwf::iss, double(v.ValorIss));
    e.positivo(cwf::issret, v.ValorIssRetido);
    e.issRecolhido();
    e.simplesNacional();
    e.obra(true);
    e.evento(true);
    e.comercioExterior(true);
    e.fechar();
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_WebFisco::LerXml() {
    // The RPS's root is "EnvNfe"; anything else is the city's note.
    return LerPeloTipo(
        [](No raiz) {
            return raiz->LocalName() == QLatin1String(cwf::Grupo::EnvNfe.tag) ? TtpXML::txmlRPS
                                                                              : TtpXML::txmlNFSe;
        },
        [this](No raiz) { return tpXML == TtpXML::txmlRPS ? LerXmlRps(raiz) : LerXmlNfse(raiz); });
}

QDateTime TNFSeR_WebFisco::diaLido(No N, const Campo& c, const QDateTime& atual) {
    // The RPS's dates are day/month/year, as written.
    const QString t = la::texto(N, c).trimmed();
    if (t.isEmpty())
        return QDateTime();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    anotar(c.tagTexto(), QStringLiteral("'%1' não é uma data").arg(t));
    return atual;
}

bool TNFSeR_WebFisco::LerXmlNfse(No N) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, N, cwf::leiautes::notaDaCidade, x, leiaute::conversoesComuns());
    const QString quando = la::texto(N, cwf::nfedata).replace(u'-', u'/') + u'T' + la::texto(N, cwf::nfehora);
    if (!la::texto(N, cwf::nfedata).isEmpty()) {
        QDateTime d = QDateTime::fromString(quando, QStringLiteral("yyyy/MM/ddTHH:mm:ss"));
        if (!d.isValid())
            d = QDateTime::fromString(quando, QStringLiteral("yyyy/MM/ddTHH:mm"));
        if (!d.isValid())
            d = QDateTime(QDate::fromString(quando.left(10), QStringLiteral("yyyy/MM/dd")), QTime(0, 0));
        if (!d.isValid())
            anotar(QStringLiteral("nfedata"), QStringLiteral("data \"%1\" ilegível").arg(quando));
        else
            x.DataEmissao = d;
    }
    x.SituacaoNfse = la::texto(N, cwf::nfestatus).toUpper() == QLatin1String("SIM") ? TStatusNFSe::snCancelado
                                                                                    : TStatusNFSe::snNormal;
    x.Link = semAmpWebFisco(x.Link);
    TValores& v = x.Servico.Valores;
    if (v.ValorServicos == 0)
        v.ValorServicos = decimalLido(N, cwf::nfevaltributavel, v.ValorServicos);
    v.ValorLiquidoNfse = v.ValorServicos;
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    const QString descricao = la::texto(N, cwf::nfedescricaoservicos);
    if (!descricao.isEmpty())
        x.Servico.ItemServico.New()->Descricao = SemQuebras(descricao);
    return true;
}

bool TNFSeR_WebFisco::LerXmlRps(No N) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, N, cwf::leiautes::rpsLido, x, leiaute::conversoesComuns());
    if (!la::texto(N, cwf::ssdtini).trimmed().isEmpty())
        x.Prestador.DataInicioAtividade = diaLido(N, cwf::ssdtini, x.Prestador.DataInicioAtividade);
    TDadosTomador& t = x.Tomador;
    // Layout 1.01 names the phone "fone" and carries the value only in "valtrib".
    t.Contato.Telefone = la::texto(N, la::filho(N, cwf::fon.tag) ? cwf::fon : cwf::fone);
    x.DataEmissao = diaLido(N, cwf::dataemissao, x.DataEmissao);
    TValores& v = x.Servico.Valores;
    bool ok = false;
    if (const QString s = la::texto(N, cwf::sittribpiscofins); !s.isEmpty()) {
        const RUVeNFSeXConversao::TCSTPis c = StrToCSTPis(ok, s);
        if (ok)
            v.CSTPis = c;
        else
            anotar(QStringLiteral("sittribpiscofins"), QStringLiteral("código \"%1\" desconhecido").arg(s));
    }
    if (const QString s = la::texto(N, cwf::tipretpiscofins); !s.isEmpty()) {
        const TtpRetPisCofins c = StrTotpRetPisCofins(ok, s);
        if (ok)
            v.tpRetPisCofins = c;
        else
            anotar(QStringLiteral("tipretpiscofins"), QStringLiteral("código \"%1\" desconhecido").arg(s));
    }
    TDadosConstrucaoCivil& o = x.ConstrucaoCivil;
    o.Cib = inteiroLido(N, cwf::ccib.comTipo(TRUVeTipoCampo::tcInt, 8), o.Cib);
    TEvento& e = x.Servico.Evento;
    // The event's days as written: "DD/MM/YYYY".
    if (!la::texto(N, cwf::eventoinicio).isEmpty())
        e.dtIni = diaLido(N, cwf::eventoinicio, e.dtIni);
    if (!la::texto(N, cwf::eventofim).isEmpty())
        e.dtFim = diaLido(N, cwf::eventofim, e.dtFim);
    TComExterior& ce = x.Servico.comExt;
    auto inteiro = [&](const Campo& c) { return la::texto(N, c).toInt(); };
    ce.mdPrestacao = TmdPrestacao(inteiro(cwf::modoprest));
    ce.vincPrest = TvincPrest(inteiro(cwf::vinculo));
    ce.tpMoeda = inteiro(cwf::moeda);
    ce.mecAFComexP = TmecAFComexP(inteiro(cwf::mecprest));
    ce.mecAFComexT = TmecAFComexT(inteiro(cwf::mectomador));
    ce.movTempBens = TMovTempBens(inteiro(cwf::movtempbens));
    ce.mdic = inteiro(cwf::mdic);
    QByteArray b1;
    x.Servico.ItemListaServico = la::texto(N, numeradoWebFisco(cwf::iteser, 1, b1));
    x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
    v.IssRetido = la::texto(N, cwf::impret) == QLatin1String("SIM") ? TnfseSituacaoTributaria::stRetencao
                                                                    : TnfseSituacaoTributaria::stNormal;
    v.ValorServicos =
        decimalLido(N, la::filho(N, cwf::valTotal.tag) ? cwf::valTotal : cwf::valtrib, v.ValorServicos);
    v.Aliquota = decimalLido(N, numeradoWebFisco(cwf::alqser, 1, b1), v.Aliquota);
    v.totalAproxTrib = decimalLido(N, cwf::impfederal, 0) + decimalLido(N, cwf::impestadual, 0) +
                       decimalLido(N, cwf::impmunicipal, 0);
    x.OptanteSimplesNacional =
        la::texto(N, cwf::ssusr).toUpper() == QLatin1String("SIM") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    if (const QString uf = la::texto(N, cwf::epr); !uf.isEmpty())
        t.Endereco.UF = uf;
    if (x.Servico.ItemServico.Count() > 0)
        x.Servico.ItemServico[0]->Descricao = SemQuebras(la::texto(N, cwf::txt));
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

namespace {

// Where a system's action base is read in one environment: the system's section of the city table only, or
// the city's own key first and the system's section where the city gives none.
enum class TFonteBaseWebFisco { fbSistema, fbCidadeOuSistema };

struct TBaseAcaoWebFisco {
    TnfseProvedor sistema;
    TFonteBaseWebFisco producao, homologacao;
};

// The systems on WebFisco's protocol publish one base each (an https address ending in "/issqn/wservice/"),
// kept in their section of the city table; PriMax's 1.01 cities serve their own.
constexpr TBaseAcaoWebFisco kBasesAcaoWebFisco[] = {
    {TnfseProvedor::proWebFisco, TFonteBaseWebFisco::fbSistema, TFonteBaseWebFisco::fbSistema},
    {TnfseProvedor::proFacundo, TFonteBaseWebFisco::fbSistema, TFonteBaseWebFisco::fbSistema},
    {TnfseProvedor::proFGMaiss, TFonteBaseWebFisco::fbSistema, TFonteBaseWebFisco::fbSistema},
    {TnfseProvedor::proPriMax, TFonteBaseWebFisco::fbCidadeOuSistema, TFonteBaseWebFisco::fbCidadeOuSistema},
    {TnfseProvedor::proSam, TFonteBaseWebFisco::fbSistema, TFonteBaseWebFisco::fbSistema},
};

} // namespace

QString BaseAcaoWebFisco(const TConfiguracoesNFSe& c) {
    const TGeralConfNFSe& g = c.Geral();
    const bool hom = c.WebServices().Ambiente != TRUVeTipoAmbiente::taProducao;
    const QString sistema = g.xProvedor();
    const auto linha = std::find_if(std::begin(kBasesAcaoWebFisco), std::end(kBasesAcaoWebFisco),
                                    [&](const TBaseAcaoWebFisco& b) { return b.sistema == g.Provedor; });
    if (linha == std::end(kBasesAcaoWebFisco))
        throw ERUVeDFeException(
            QStringLiteral("O sistema %1 não fala o protocolo WebFisco. Nada foi enviado.").arg(sistema));
    const bool daCidade =
        (hom ? linha->homologacao : linha->producao) == TFonteBaseWebFisco::fbCidadeOuSistema;
    const QString chave = ChaveCidade(TValorCidade::vcSoapAction, hom);
    TabelaCidades ini;
    ini.CarregarLinhas(c.WebServices().Params);
    QString base;
    if (daCidade)
        base = ini.ReadString(QString::number(g.CodigoMunicipio()), chave).trimmed();
    if (base.isEmpty())
        base = ini.ReadString(sistema, chave).trimmed();
    if (base.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("A base das ações do serviço %1 não está configurada: informe a chave %2 %3 na "
                           "tabela de cidades, com o endereço que o sistema publica (terminado em "
                           "\"/issqn/wservice/\"). Nada foi enviado.")
                .arg(sistema, chave,
                     daCidade ? QStringLiteral("da cidade ou da seção [%1]").arg(sistema)
                              : QStringLiteral("da seção [%1]").arg(sistema)));
    return base;
}

const TTabelaCliente* TRUVeNFSeXWebserviceWebFisco::Tabela() const {
    // A client serves one operation: the base is read when it is made, so a change of environment or city
    // takes effect at the next operation.
    if (FTabela)
        return &*FTabela;
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c)
        throw ERUVeDFeException(
            QStringLiteral("O cliente WebFisco está sem configuração. Nada foi enviado."));
    FBase = BaseAcaoWebFisco(*c).toUtf8();
    FTabela = clienteWebFisco();
    FTabela->prefixoAcao = TValorCidade::vcNenhum;
    FTabela->prefixoAcaoPadrao = FBase.constData();
    return &*FTabela;
}

QString TRUVeNFSeXWebserviceWebFisco::TratarXmlRetornado(const QString& aXML) {
    // The answer's clean-up needs no action base.
    return AplicarLimpeza(aXML, clienteWebFisco().limpeza,
                          [this](const QString& x) { return ExtrairBody(x); });
}

QString TRUVeNFSeXWebserviceWebFisco::GerarNFSe(const QString&, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmGerar), QString(), AMSG);
}

QString TRUVeNFSeXWebserviceWebFisco::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmConsultarNFSePorRps), QString(), AMSG);
}

QString TRUVeNFSeXWebserviceWebFisco::ConsultarNFSe(const QString&, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmConsultarNFSe), QString(), AMSG);
}

QString TRUVeNFSeXWebserviceWebFisco::Cancelar(const QString&, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmCancelarNFSe), QString(), AMSG);
}

namespace providers {

int TRUVeNFSeProviderWebFisco::MaximoItens() const {
    return campos::webfisco::kItens;
}

void TRUVeNFSeProviderWebFisco::PrepararEmite(TNFSeEmiteResponse& R) {
    // The layout has a fixed number of item slots: a note outside them would reach the city changed.
    TNotasFiscais& notas = Owner().NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe& x = notas[i]->NFSe();
        const int n = x.Servico.ItemServico.Count();
        if (n == 0 || n > MaximoItens()) {
            AdicionarErro(
                R, QStringLiteral("X800"),
                QStringLiteral("Erro de Validação: o RPS %1 tem %2 itens de serviço; o provedor aceita "
                               "de 1 a %3. Ajuste os itens. Nada foi enviado.")
                    .arg(x.IdentificacaoRps.Numero)
                    .arg(n)
                    .arg(MaximoItens()));
            return;
        }
    }
    TRUVeNFSeProviderProprio::PrepararEmite(R);
}

void TRUVeNFSeProviderWebFisco::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = P.Xml;
}

bool TRUVeNFSeProviderWebFisco::LoginCompleto(TNFSeWebserviceResponse& R) {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TEmitenteConfNFSe& e = c.Geral().Emitente;
    // Blanks alone are no value.
    const std::tuple<QString, const char*, const char*> checks[] = {
        {e.CNPJ, "X130", "Emitente.CNPJ não informado."},
        {e.WSUser, "X119", "Emitente.WSUser não informado."},
        {e.WSSenha, "X120", "Emitente.WSSenha não informada."},
        {c.Geral().CNPJPrefeitura, "X133", "Geral.CNPJPrefeitura não informado."},
    };
    for (const auto& [valor, codigo, texto] : checks)
        if (valor.trimmed().isEmpty()) {
            AdicionarErro(R, QLatin1String(codigo), QString::fromUtf8(texto));
            return false;
        }
    return true;
}

QString TRUVeNFSeProviderWebFisco::MensagemLogin(const char* ARaiz,
                                                 const QList<std::pair<const char*, QString>>& AFilhos) {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TEmitenteConfNFSe& e = c.Geral().Emitente;
    TRUVeXmlDocument doc(QString::fromLatin1(ARaiz));
    TRUVeXmlNode* raiz = doc.Root();
    elementoWebFisco(raiz, "usuario", e.WSUser.trimmed());
    elementoWebFisco(raiz, "pass", e.WSSenha.trimmed());
    elementoWebFisco(raiz, "prf", c.Geral().CNPJPrefeitura);
    elementoWebFisco(raiz, "usr", e.CNPJ.trimmed());
    for (const auto& [nome, valor] : AFilhos)
        elementoWebFisco(raiz, nome, valor);
    return QString::fromUtf8(raiz->OuterXml());
}

std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeProviderWebFisco::LerResposta(TNFSeWebserviceResponse& R,
                                                                         bool AMensagens) {
    std::unique_ptr<TRUVeXmlDocument> doc = DocumentoDaResposta(R, campos::webfisco::Grupo::item.tagTexto());
    if (!doc)
        return nullptr;
    const No raiz = raizWebFisco(*doc);
    // An "item" without elements or text is an empty answer.
    if (raiz->Childrens().Count() == 0 || (raiz == doc->Root() && raiz->Content().trimmed().isEmpty())) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return nullptr;
    }
    R.Situacao = la::texto(raiz, campos::webfisco::okk);
    if (AMensagens && R.Situacao != QLatin1String("OK")) {
        const std::vector<No> okks = talvex::dfe::filhosQualquerNs(raiz, campos::webfisco::okk.tagTexto());
        for (No o : okks)
            R.Erros().New()->Descricao = o->Content();
        if (okks.empty())
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("Erro de Conexão: a resposta da prefeitura não traz o elemento okk."));
    }
    return doc;
}

void TRUVeNFSeProviderWebFisco::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerResposta(R, true);
}

void TRUVeNFSeProviderWebFisco::TratarConsulta(TNFSeWebserviceResponse& R) {
    const auto doc = LerResposta(R, true);
    if (!doc || R.Erros().Count() > 0)
        return;
    namespace cwf = campos::webfisco;
    try {
        const No raiz = raizWebFisco(*doc);
        const QString rps = la::texto(raiz, cwf::nfenumerorps);
        const QString numero = la::texto(raiz, cwf::nfenumero);
        if (numero.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        // An answer about another RPS than the one asked is not stored in its place.
        if (!R.NumeroRps.isEmpty() && !rps.isEmpty() && rps != R.NumeroRps) {
            AdicionarErro(R, QStringLiteral("X204"),
                          QStringLiteral("A prefeitura respondeu sobre o RPS %1, não sobre o RPS %2 pedido. "
                                         "Nada foi gravado; repita a consulta.")
                              .arg(rps, R.NumeroRps));
            return;
        }
        TNotasFiscais& lista = Owner().NotasFiscais();
        TNotaFiscal* alvo = rps.isEmpty() ? nullptr : lista.FindByRps(rps);
        if (!alvo)
            alvo = lista.FindByRps(numero);
        TNotaFiscal* nota = AtribuirXmlNFSe(alvo, raiz);
        if (!nota)
            throw ERUVeDFeException(QStringLiteral("a NFS-e %1 da resposta não pôde ser lida.").arg(numero));
        GravarArquivoNFSe(*nota);
        R.NumeroRps = rps;
        R.NumeroNota = numero;
        R.Data = nota->NFSe().DataEmissao;
        R.CodigoVerificacao = la::texto(raiz, cwf::nfeautenticacao);
        R.Link = semAmpWebFisco(la::texto(raiz, cwf::nfelink));
        if (la::texto(raiz, cwf::nfestatus).toUpper() == QLatin1String("SIM"))
            R.DescSituacao = QStringLiteral("NFSe Cancelada");
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, false);
    }
}

void TRUVeNFSeProviderWebFisco::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (pedido::falta(R, {{R.NumeroRps, "X102", "Número do RPS/DPS não informado."}}))
        return;
    if (!LoginCompleto(R))
        return;
    R.ArquivoEnvio =
        MensagemLogin("ConsultaNfe", {{"ctr", R.NumeroRps.trimmed()}, {"tipo", QStringLiteral("2")}});
}

void TRUVeNFSeProviderWebFisco::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderWebFisco::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const QString numero = R.InfConsultaNFSe().NumeroIniNFSe.trimmed();
    if (numero.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    if (!LoginCompleto(R))
        return;
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio = MensagemLogin("ConsultaNfe", {{"ctr", numero}, {"tipo", QStringLiteral("1")}});
}

void TRUVeNFSeProviderWebFisco::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderWebFisco::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroNFSe.trimmed().isEmpty() && c.NumeroRps == 0) {
        AdicionarErro(R, QStringLiteral("X134"), QStringLiteral("Número da NFSe ou RPS não informado."));
        return;
    }
    if (pedido::falta(R, {{c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        return;
    if (!LoginCompleto(R))
        return;
    const bool porRps = c.NumeroRps != 0;
    R.ArquivoEnvio =
        MensagemLogin("CancelaNfe", {{"ctr", porRps ? QString::number(c.NumeroRps) : c.NumeroNFSe.trimmed()},
                                     {"tipo", porRps ? QStringLiteral("2") : QStringLiteral("1")},
                                     {"obs", c.MotCancelamento}});
}

void TRUVeNFSeProviderWebFisco::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const auto doc = LerResposta(R, false);
    if (!doc)
        return;
    TRetCancelamento& rc = R.RetCancelamento();
    rc.MsgCanc = R.Situacao;
    rc.Link = semAmpWebFisco(R.Situacao);
    const bool link = rc.Link.startsWith(QLatin1String("https")) ||
                      rc.Link.startsWith(QLatin1String("http:")) || rc.Link.startsWith(QLatin1String("www."));
    if (link) {
        rc.Sucesso = QStringLiteral("SIM");
        R.Link = rc.Link;
        return;
    }
    // Any other text is the city's refusal: the note stays as it was.
    rc.Sucesso = QStringLiteral("NÃO");
    rc.Link.clear();
    AdicionarErro(R, QString(),
                  R.Situacao.isEmpty() ? QStringLiteral("A prefeitura não confirmou o cancelamento.")
                                       : R.Situacao);
}

int TRUVeNFSeProviderWebFisco101::MaximoItens() const {
    return campos::webfisco::kItens101;
}

} // namespace providers

} // namespace talvex::nfse
