#include "fiscal/cte/cte_writer.h"

#include "fiscal/cte/campos_fechamento.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/como_lido.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/fidelidade_xml.h"
#include "platform/xml/xml_util.h"

#include <optional>

namespace talvex::cte {

QString dataHoraComOffset(const QDateTime& momento, const TTimeZoneConf& conf, const QString& uf) {
    // An instant that carries its offset (read from a document, or taken with one) is written as it stands.
    if (QString proprio = RUVeDFeUtil::DataHoraComOffsetProprio(momento); !proprio.isEmpty())
        return proprio;
    // Before standard time the zone database knows only local mean time: such dates take the state's
    // standard offset.
    const QDateTime referencia =
        momento.date().year() < 1970 ? QDateTime(QDate(2000, 7, 1), QTime(12, 0)) : momento;
    // The clock time of a new document is the issuer's: its state's offset (or the one set by hand), never
    // the zone of the machine that happens to write it.
    return momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           RUVeDFeUtil::TimeZoneOffset(fusoDoEstado(conf), uf, referencia);
}

TTimeZoneConf fusoDoEstado(const TTimeZoneConf& conf) {
    TTimeZoneConf r = conf;
    if (r.ModoDeteccao == TTimeZoneModoDeteccao::tzSistema)
        r.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    return r;
}

} // namespace talvex::cte

namespace RUVeCTe {

namespace f = talvex::cte::campos;

TCTeXmlWriter::TCTeXmlWriter(TCTe& AOwner) : FCTe(&AOwner) {}

TCTeXmlWriter::~TCTeXmlWriter() = default;

QString TCTeXmlWriter::ObterNomeArquivo() {
    return talvex::dfe::onlyDigits(FCTe->infCTe->Id) + QStringLiteral("-cte.xml");
}

void TCTeXmlWriter::limite(int quantidade, int maximo, const char* id, const char* tag,
                           const QString& descricao) {
    if (quantidade > maximo)
        wAlerta(QString::fromLatin1(id), QString::fromLatin1(tag), descricao,
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(maximo));
}

QString TCTeXmlWriter::dataHoraComOffset(const QDateTime& momento) const {
    if (!momento.isValid())
        return QString();
    const int cUF = FCTe->ide->cUF;
    return talvex::cte::dataHoraComOffset(momento, TimeZoneConf,
                                          RUVeDFeConversao::CodigoParaUF(cUF == 90 || cUF == 91 ? 53 : cUF));
}

namespace {

QString chaveDosCampos(const TCTe& c) {
    const TIde& ide = *c.ide;
    const QDate emissao = ide.dhEmi.isValid() ? ide.dhEmi.date() : QDate(1899, 12, 30);
    return RUVeDFeUtil::GerarChaveAcesso(ide.cUF, emissao, c.Emit->CNPJ, ide.serie, ide.nCT,
                                         RUVeDFeConversao::TpEmisToStr(ide.tpEmis).toInt(), ide.cCT,
                                         ide.modelo);
}

// Whether the groups are still the ones the reader left in the tree the document was read from.
bool comoLidoValido(const TCTe& c) {
    return c.comoLido && c.documentoLido && c.comoLidoDe == c.documentoLido;
}

// The document as it was read: the groups the reader kept, else read again from the tree it was read into
// (no second parse). What the user changed since is told apart from it.
std::unique_ptr<TCTe> modeloComoLido(const TCTe& c) {
    if (comoLidoValido(c))
        return std::make_unique<TCTe>(*c.comoLido);
    auto lido = std::make_unique<TCTe>();
    try {
        TCTeXmlReader r(lido.get());
        r.LerArvore(c.documentoLido);
    } catch (const std::exception&) {
        return nullptr;
    }
    // Written without a fidelity pass of its own, under the key it was read with.
    lido->documentoLido.reset();
    return lido;
}

using ComoLido = talvex::dfe::ComoLido<TCTe, TCTeXmlWriter>;

} // namespace

void TCTeXmlWriter::gerarChave(const std::function<const TCTe*()>& comoLido) {
    TIde& ide = *FCTe->ide;
    // A document read from outside keeps the key it was authorised under.
    if (FCTe->lidoDeArquivo &&
        talvex::dfe::manterChaveLida(
            {QStringLiteral("CTe"), QStringLiteral("infCte"), true, false}, ListaDeAlertas(),
            FCTe->infCTe->Id, FChave, ide.cDV, [this] { return chaveDosCampos(*FCTe); },
            [&](const QString& campos) {
                const TCTe* lido = comoLido ? comoLido() : nullptr;
                return lido && campos != chaveDosCampos(*lido);
            }))
        return;
    // A code of 0 or -1 is drawn (from the cryptographic source) and kept in the model, so that a second
    // run gives the same key.
    FChave = chaveDosCampos(*FCTe);
    FCTe->infCTe->Id = QStringLiteral("CTe") + FChave;
    ide.cDV = RUVeDFeUtil::ExtrairDigitoChaveAcesso(FChave);
    ide.cCT = RUVeDFeUtil::ExtrairCodigoChaveAcesso(FChave);
}

bool TCTeXmlWriter::GerarXml() {
    ListaDeAlertas().clear();
    TCTe& c = *FCTe;
    bool ok = false;
    ModeloDF = StrToModeloCTe(ok, QString::number(c.ide->modelo));
    VersaoDF = DblToVersaoCTe(ok, c.infCTe->versao);
    if (c.ide->tpCTe == TCTeTipoCTe::tcCTeSimp || c.ide->tpCTe == TCTeTipoCTe::tcSubstCTeSimpl)
        ModeloDF = TModeloCTe::moCTeSimp;
    FVersao = VersaoCTeToInt(VersaoDF);

    const bool fiel = c.lidoDeArquivo && c.documentoLido && !Opcoes().SomenteValidar;
    // Nothing changed since reading (and no code of the key left to draw, the writer's only chance): the
    // writer gives the model as read what it gives now, so the tree being written is itself that base.
    const bool intacto = fiel && comoLidoValido(c) && c.ide->cCT != 0 && c.ide->cCT != -1 &&
                         static_cast<const TCTeGrupos&>(c) == *c.comoLido;
    std::optional<ComoLido> comoLido;
    if (fiel)
        comoLido.emplace([&c] { return modeloComoLido(c); },
                         [this](TCTeXmlWriter& w) {
                             w.Opcoes() = Opcoes();
                             w.TimeZoneConf = TimeZoneConf;
                             w.IdCSRT = IdCSRT;
                             w.CSRT = CSRT;
                         });
    gerarChave(fiel ? std::function<const TCTe*()>([&] { return comoLido->modelo(); }) : nullptr);

    talvex::dfe::FormaDoDocumento forma{QLatin1String(NamespaceCTe), QStringLiteral("CTe"),
                                        QStringLiteral("cteProc")};
    switch (ModeloDF) {
    case TModeloCTe::moGTVe:
        forma.nome = QStringLiteral("GTVe");
        forma.nomeProc = QStringLiteral("GTVeProc");
        forma.versaoNoDocumento = true;
        break;
    case TModeloCTe::moCTeOS:
        forma.nome = QStringLiteral("CTeOS");
        forma.nomeProc = QStringLiteral("cteOSProc");
        forma.versaoNoDocumento = true;
        break;
    case TModeloCTe::moCTeSimp:
        forma.nome = QStringLiteral("CTeSimp");
        forma.nomeProc = QStringLiteral("cteProcSimp");
        break;
    case TModeloCTe::moCTe:
        break;
    }
    montarDocumento(
        forma, !c.procCTe->nProt.isEmpty(),
        [&](TRUVeXmlNode* doc) {
            doc->AppendChild(GerarInfCte());
            if (!c.infCTeSupl->qrCodCTe.isEmpty())
                doc->AppendChild(GerarInfCTeSupl());
        },
        *c.signature, QStringLiteral("#CTe") + talvex::dfe::onlyDigits(c.infCTe->Id),
        [this] { return GerarProtCTe(); });

    if (fiel) {
        const talvex::dfe::DocumentoFiel forma{{QStringLiteral("CTe"), QStringLiteral("CTeOS"),
                                                QStringLiteral("GTVe"), QStringLiteral("CTeSimp")},
                                               QStringLiteral("protCTe")};
        // The model as read, written by the same rules: what differs from it the user changed, and is
        // written.
        Document().AlterarArvore([&](_xmlDoc* d) {
            talvex::dfe::manterComoLido(
                d, c.documentoLido->xmlDocInternal(),
                std::function<const _xmlDoc*()>([&] { return intacto ? d : comoLido->arvore(); }), forma,
                ListaDeAlertas());
        });
    }
    return false;
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCte() {
    TCTe& c = *FCTe;
    Node inf = grupoDeInformacoes(QStringLiteral("infCte"), c.infCTe->Id);
    TRUVeXmlNode* p = inf.get();
    const auto anexar = [p](Node n) {
        if (n)
            p->AppendChild(std::move(n));
    };
    const auto anexarTodos = [p](Nodes ns) {
        for (Node& n : ns)
            if (n)
                p->AppendChild(std::move(n));
    };
    anexar(GerarIde());
    anexar(GerarCompl());
    anexar(GerarEmit());
    switch (ModeloDF) {
    case TModeloCTe::moCTe:
    case TModeloCTe::moCTeOS:
        if (ehCTe()) {
            anexar(GerarRem());
            anexar(GerarExped());
            anexar(GerarReceb());
            anexar(GerarDest());
        } else {
            anexar(GerarToma());
        }
        anexar(GerarVPrest());
        anexar(GerarImp());
        anexar(GerarInfCTeNorm());
        anexarTodos(GerarInfCteComp());
        if (FVersao < 400)
            anexar(GerarInfCteAnu());
        break;
    case TModeloCTe::moGTVe:
        anexar(GerarRem());
        anexar(GerarDest());
        anexar(GerarOrigemDestino(*c.origem, "origem"));
        anexar(GerarOrigemDestino(*c.destino, "destino"));
        anexar(GerarDetGTV());
        break;
    case TModeloCTe::moCTeSimp:
        anexar(GerarToma());
        anexar(GerarInfCarga(*c.infCarga));
        anexarTodos(GerarDet());
        anexar(GerarInfModalSimp());
        anexar(GerarCobr(*c.cobr));
        anexar(GerarInfCteSub(*c.infCteSub));
        anexar(GerarImp());
        anexar(GerarTotal());
        break;
    }
    anexarTodos(GerarAutXML());
    if (FVersao >= 300)
        anexar(GerarInfRespTec());
    return inf;
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCTeSupl() {
    Node supl = CreateElement(QStringLiteral("infCTeSupl"));
    // The URL stands as a CDATA section; its limits count the markers.
    const QString qr = QStringLiteral("<![CDATA[") + FCTe->infCTeSupl->qrCodCTe + QStringLiteral("]]>");
    if (Node n = talvex::dfe::escreverCampo(*this, f::infCTeSupl::qrCodCTe, qr))
        supl->AppendChild(std::move(n));
    return supl;
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarProtCTe() {
    const TProcCTe& p = *FCTe->procCTe;
    Node prot = CreateElement(QStringLiteral("protCTe"));
    prot->SetAttribute(QStringLiteral("versao"), versaoTexto());
    TRUVeXmlNode* inf = prot->AddChild(QStringLiteral("infProt"));
    // A protocol read from the authority's answer goes back as it came, with its Id.
    if (!p.Id.isEmpty())
        inf->SetAttribute(QStringLiteral("Id"), p.Id);
    const auto texto = [&](TRUVeXmlNode* pai, const talvex::dfe::Campo& c, const QString& v) {
        pai->AddChild(c.tagTexto())->SetContent(v);
    };
    texto(inf, f::infProt::tpAmb, RUVeDFeConversao::TpAmbToStr(p.tpAmb));
    texto(inf, f::infProt::verAplic, p.verAplic);
    texto(inf, f::infProt::chCTe, p.chCTe);
    texto(inf, f::infProt::dhRecbto, dataHoraComOffset(p.dhRecbto));
    texto(inf, f::infProt::nProt, p.nProt);
    texto(inf, f::infProt::digVal, p.digVal);
    texto(inf, f::infProt::cStat, QString::number(p.cStat));
    texto(inf, f::infProt::xMotivo, p.xMotivo);
    // The authority's message to the issuer stands beside infProt.
    if (p.cMsg != 0 || !p.xMsg.isEmpty()) {
        TRUVeXmlNode* fisco = prot->AddChild(QStringLiteral("infFisco"));
        texto(fisco, f::infFisco::cMsg, QString::number(p.cMsg));
        texto(fisco, f::infFisco::xMsg, p.xMsg);
    }
    return prot;
}

} // namespace RUVeCTe
