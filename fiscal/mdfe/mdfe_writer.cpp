// The MDF-e writer's frame: the key, the root and its order of groups, ide, emit, the QR-code supplement,
// the signature and the protocol.

#include "fiscal/mdfe/mdfe_writer.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/como_lido.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/fidelidade_xml.h"
#include "fiscal/mdfe/campos_fim.h"
#include "fiscal/mdfe/campos_ide.h"
#include "fiscal/mdfe/mdfe_exceptions.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "platform/xml/xml_util.h"

#include <libxml/tree.h>
#include <optional>

using namespace RUVeMDFe;
using talvex::dfe::GrupoWriter;
namespace c = talvex::mdfe::campos;
namespace U = RUVeDFeUtil;
namespace L = RUVeDFeConversao;

TMDFeXmlWriter::TMDFeXmlWriter(TMDFe& AOwner) : FMDFe(&AOwner) {
    // A manifest repeats its tags by the thousand (a group for each document it lists): the document keeps
    // them in a dictionary, as a parsed document does, rather than a copy in every element. Its nodes leave
    // it only as text (Xml) or copied into another document.
    xmlDocPtr d = Document().xmlDocInternal();
    // A dictionary the document already has is left in place, since names already interned in it
    // would lose their owner if it were replaced. The new one belongs to the document: libxml2
    // releases it with the tree, so nothing here frees it.
    if (d && !d->dict)
        d->dict = xmlDictCreate();
}

namespace {

// The manifest as it was read, read again from the tree it was read into (no second parse).
std::unique_ptr<TMDFe> modeloComoLido(const TMDFe& m) {
    // Needs a manifest whose documentoLido is set; GerarXml asks for this only after testing that.
    // The result is a separate model, so the user's edits in m stay out of it. Clearing its
    // documentoLido also stops recursion: when this copy is written, GerarXml finds no read
    // document and skips the comparison that called for the copy.
    auto lido = std::make_unique<TMDFe>();
    TMDFeXmlReader r(lido.get());
    r.LerArvore(m.documentoLido);
    // Written without a fidelity pass of its own, under the key it was read with.
    lido->documentoLido.reset();
    return lido;
}

} // namespace

TMDFeXmlWriter::~TMDFeXmlWriter() = default;

QString TMDFeXmlWriter::ObterNomeArquivo() {
    // Depends on infMDFe.Id, which gerarChave fills for a new manifest, so ask for the name after
    // GerarXml. Taking only the digits drops the "MDFe" prefix: "MDFe3524…" becomes
    // "3524…-MDFe.xml".
    return talvex::dfe::onlyDigits(FMDFe->infMDFe.Id) + QStringLiteral("-MDFe.xml");
}

void TMDFeXmlWriter::limite(int quantidade, int maximo, const char* id, const char* tag) {
    // A count equal to the maximum passes. Nothing is cut: the callers here have already written
    // the whole list, and the excess only adds an alert.
    if (quantidade > maximo)
        wAlerta(QString::fromLatin1(id), QString::fromLatin1(tag), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(maximo));
}

QString TMDFeXmlWriter::dataHoraComOffset(const QDateTime& momento) const {
    // An instant that carries its offset (read from a document) is written as it stands, so it never moves.
    if (QString proprio = RUVeDFeUtil::DataHoraComOffsetProprio(momento); !proprio.isEmpty())
        return proprio;
    // An invalid instant becomes 1899-12-30 00:00, the zero of Delphi-style dates, so a missing
    // date shows up as a visibly wrong value. Callers that want it left out or empty must test it
    // first, as GerarIde does for dhIniViagem and GerarProtMDFe for dhRecbto.
    const QDateTime m = momento.isValid() ? momento : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    const int cUF = FMDFe->Ide.cUF;
    // The national codes 90 and 91 count as DF.
    const QString uf = L::CodigoParaUF(cUF == 90 || cUF == 91 ? 53 : cUF);
    // The clock time isn't converted to the state's zone; the offset is only appended. With an
    // offset of -03:00, 08:30 on 10 May 2024 gives 2024-05-10T08:30:00-03:00.
    return m.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + U::TimeZoneOffset(TimeZoneConf, uf, m);
}

void TMDFeXmlWriter::campoDataHora(GrupoWriter& g, const talvex::dfe::Campo& c, const QDateTime& valor,
                                   int ocorrencias) {
    // Layout 3.00 passes ready-made text with the offset. For 1.00 the field is retyped as a plain
    // date-time of exactly 19 characters, the length of 2024-05-10T08:30:00.
    if (v300())
        g.campo(c, dataHoraComOffset(valor), ocorrencias);
    else
        g.campo(c.comTipo(TRUVeTipoCampo::tcDatHor, 19).comTamanho(19, 19), QVariant(valor), ocorrencias);
}

bool TMDFeXmlWriter::GerarXml() {
    ListaDeAlertas().clear();
    // The layout is compared as a whole number, so 3.00 is 300 and 1.00 is 100.
    const int versao = talvex::dfe::versaoLayout(FMDFe->infMDFe.versao);
    if (versao != 100 && versao != 300)
        throw ERUVeMDFeException(
            QStringLiteral(
                "Versão de leiaute do MDF-e não suportada: %1. Informe 1.00 ou 3.00 em infMDFe.versao.")
                .arg(talvex::dfe::versaoLayoutTexto(versao)));
    // Must be set before any group is built, because v300() reads FVersao to decide which groups
    // and date formats apply.
    FVersao = versao;
    VersaoDF = versao == 300 ? TVersaoMDFe::ve300 : TVersaoMDFe::ve100;

    // Runs before gerarChave, which writes to the model (Id, cDV and possibly cMDF), so a list
    // refused here leaves those fields untouched.
    conferirDocumentos();
    // Has to precede montarDocumento: the Id attribute, cMDF, cDV and the signature's "#MDFe…"
    // reference all take what is settled here.
    gerarChave();
    // Fidelity needs both the mark of a read manifest and its original tree; a run that only
    // validates goes without it.
    const bool fiel = FMDFe->lidoDeArquivo && FMDFe->documentoLido && !Opcoes().SomenteValidar;

    montarDocumento(
        {QLatin1String(kNamespaceMDFe), QStringLiteral("MDFe"), QStringLiteral("mdfeProc")},
        !FMDFe->procMDFe().nProt.isEmpty(),
        [this](TRUVeXmlNode* mdfe) {
            mdfe->AppendChild(GerarInfMDFe());
            if (!FMDFe->infMDFeSupl.qrCodMDFe.isEmpty())
                mdfe->AppendChild(GerarInfMDFeSupl());
        },
        FMDFe->signature(), QStringLiteral("#MDFe") + ChaveMDFe, [this] { return GerarProtMDFe(); });
    if (fiel) {
        // A manifest read from outside goes back as it was read, with what the user changed since.
        talvex::dfe::ComoLido<TMDFe, TMDFeXmlWriter> comoLido([this] { return modeloComoLido(*FMDFe); },
                                                              [this](TMDFeXmlWriter& w) {
                                                                  // The second writer gets the same settings as this
                                                                  // one. Otherwise a different option or time zone
                                                                  // would make the two outputs differ and look like a
                                                                  // change made by the user.
                                                                  w.Opcoes() = Opcoes();
                                                                  w.TimeZoneConf = TimeZoneConf;
                                                                  w.IdCSRT = IdCSRT;
                                                                  w.CSRT = CSRT;
                                                                  w.VersaoDF = VersaoDF;
                                                              });
        const talvex::dfe::DocumentoFiel forma{{QStringLiteral("MDFe")}, QStringLiteral("protMDFe")};
        Document().AlterarArvore([&](_xmlDoc* d) {
            // Three trees meet here: the one just written, the one originally read, and the read
            // model written again. The last is passed as a function, so it is produced on request,
            // and comoLido must outlive this call.
            talvex::dfe::manterComoLido(d, FMDFe->documentoLido->xmlDocInternal(),
                                        std::function<const _xmlDoc*()>([&] { return comoLido.arvore(); }),
                                        forma, ListaDeAlertas());
        });
    }
    return false;
}

void TMDFeXmlWriter::gerarChave() {
    TIde& ide = FMDFe->Ide;
    const int tpEmis = L::TpEmisToStr(ide.tpEmis).toInt();
    const int modelo = ide.modelo.trimmed().toInt();
    // Captures by reference and reads the fields when called, so the call further down sees the
    // cMDF drawn just before it. The same function also serves manterChaveLida for a read
    // document.
    const auto dosCampos = [&] {
        return U::GerarChaveAcesso(ide.cUF, ide.dhEmi.date(), FMDFe->Emit.CNPJCPF, ide.serie, ide.nMDF,
                                   tpEmis, ide.cMDF, modelo);
    };
    // A document from outside keeps the key it was issued under.
    if (FMDFe->lidoDeArquivo &&
        talvex::dfe::manterChaveLida(
            {QStringLiteral("MDFe"), QStringLiteral("infMDFe"), ide.cMDF > 0}, ListaDeAlertas(),
            FMDFe->infMDFe.Id, ChaveMDFe, ide.cDV, dosCampos,
            [this](const QString&) { return talvex::dfe::camposDaChaveAlterados(*FMDFe); }))
        return;
    // A code not given yet is drawn once and kept, so writing the same model again gives the same key.
    if (ide.cMDF <= 0)
        ide.cMDF = U::GerarCodigoDFe(ide.nMDF, 8);
    ChaveMDFe = dosCampos();
    FMDFe->infMDFe.Id = QStringLiteral("MDFe") + ChaveMDFe;
    ide.cDV = ChaveMDFe.right(1).toInt();
    // The 44-digit key holds state (2), year and month (4), issuer (14), model (2), series (3),
    // number (9) and emission type (1), 35 digits in all. The code therefore starts at zero-based
    // position 35 and takes 8, and the last digit is the check digit. Reading both back keeps ide
    // in step with the key.
    ide.cMDF = ChaveMDFe.mid(35, 8).toInt();
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfMDFe() {
    TMDFe& m = *FMDFe;
    Node inf = grupoDeInformacoes(QStringLiteral("infMDFe"), m.infMDFe.Id);
    TRUVeXmlNode* p = inf.get();
    const auto anexar = [p](Node n) { p->AppendChild(std::move(n)); };
    const auto anexarTodos = [p](Nodes ns) {
        for (Node& n : ns)
            p->AppendChild(std::move(n));
    };
    // The order of these calls is the order of the elements in the file, which the layout's schema
    // fixes; a new group must go in at its schema position.
    anexar(GerarIde());
    anexar(GerarEmit());
    anexar(GerarInfModal());
    anexar(GerarInfDoc());
    if (v300())
        anexarTodos(GerarSeg());
    // An empty xProd means there is no predominant product, so other values filled in prodPred
    // aren't written without it.
    if (v300() && !m.prodPred.xProd.isEmpty())
        anexar(GerarProdPred());
    anexar(GerarTot());
    anexarTodos(GerarLacres());
    anexarTodos(GerarAutXML());
    if (!m.infAdic.infAdFisco.trimmed().isEmpty() || !m.infAdic.infCpl.trimmed().isEmpty())
        anexar(GerarInfAdic());
    if (v300() && !m.infRespTec.CNPJ.isEmpty())
        anexar(GerarInfRespTec());
    if (v300() && !m.infSolicNFF.xSolic.isEmpty())
        anexar(GerarInfSolicNFF());
    return inf;
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarIde() {
    namespace f = c::ide;
    const TIde& ide = FMDFe->Ide;
    GrupoWriter g(*this, QStringLiteral("ide"));
    g.campo(f::cUF, ide.cUF);
    if (!U::ValidarCodigoUF(ide.cUF))
        g.invalido(f::cUF);
    g.campo(f::tpAmb, L::TpAmbToStr(ide.tpAmb));
    g.campo(f::tpEmit, TpEmitenteToStr(ide.tpEmit));
    // Left out entirely when no transporter type was chosen, rather than written as an empty
    // element.
    if (v300() && ide.tpTransp != TTransportadorMDFe::ttNenhum)
        g.campo(f::tpTransp, TTransportadorToStr(ide.tpTransp), 1);
    g.campo(f::mod, ide.modelo.trimmed().toInt());
    g.campo(f::serie, ide.serie);
    g.campo(f::nMDF, ide.nMDF);
    g.campo(f::cMDF, ide.cMDF);
    g.campo(f::cDV, ide.cDV);
    g.campo(f::modal, ModalMDFeToStr(ide.modal));
    campoDataHora(g, f::dhEmi, ide.dhEmi, 1);
    g.campo(f::tpEmis, L::TpEmisToStr(ide.tpEmis));
    g.campo(f::procEmi, L::ProcEmiToStr(ide.procEmi));
    g.campo(f::verProc, ide.verProc);
    g.campo(f::UFIni, ide.UFIni);
    // The value has already been written; this only adds an alert, under an identifier of its own.
    if (!U::ValidarUF(ide.UFIni))
        g.invalido(f::UFIni.comId("#018"));
    g.campo(f::UFFim, ide.UFFim);
    if (!U::ValidarUF(ide.UFFim))
        g.invalido(f::UFFim.comId("#019"));
    for (int i = 0; i < ide.infMunCarrega.Count(); ++i) {
        namespace fc = c::infMunCarrega;
        GrupoWriter m(*this, QStringLiteral("infMunCarrega"));
        m.campo(fc::cMunCarrega, ide.infMunCarrega[i]->cMunCarrega);
        m.campo(fc::xMunCarrega, ide.infMunCarrega[i]->xMunCarrega);
        g.anexar(m);
    }
    limite(ide.infMunCarrega.Count(), c::infMunCarrega::limite, "#20", "infMunCarrega");
    for (int i = 0; i < ide.infPercurso.Count(); ++i) {
        GrupoWriter m(*this, QStringLiteral("infPercurso"));
        m.campo(c::infPercurso::UFPer, ide.infPercurso[i]->UFPer);
        g.anexar(m);
    }
    limite(ide.infPercurso.Count(), c::infPercurso::limite, "#24", "infPercurso");
    // The strict comparison treats the zero date, 1899-12-30, as not given, whatever its time of
    // day.
    if (ide.dhIniViagem.isValid() && ide.dhIniViagem.date() > QDate(1899, 12, 30))
        campoDataHora(g, f::dhIniViagem, ide.dhIniViagem, 1);
    // Only "1" is ever written; a "no" is expressed by leaving the element out. The same goes for
    // indCarregaPosterior.
    if (v300() && ide.indCanalVerde == TIndicador::tiSim)
        g.campo(f::indCanalVerde, QStringLiteral("1"));
    if (v300() && ide.indCarregaPosterior == TIndicador::tiSim)
        g.campo(f::indCarregaPosterior, QStringLiteral("1"));
    return g.fechar();
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarEmit() {
    namespace f = c::emitente;
    const Temit& e = FMDFe->Emit;
    GrupoWriter g(*this, QStringLiteral("emit"));
    g.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, e.CNPJCPF, true, true));
    // An exempt issuer has no registration in this layout: the element goes empty.
    const QString ie = e.IE.trimmed() == QLatin1String("ISENTO") ? QString() : talvex::dfe::onlyDigits(e.IE);
    g.campo(f::IE, ie);
    // An empty registration raises an alert only when this option is on.
    if (Opcoes().ValidarInscricoes) {
        if (ie.isEmpty())
            g.alerta(f::IE, QStringLiteral("Nenhum valor informado"));
        else if (!U::ValidarIE(ie, L::CodigoParaUF(FMDFe->Ide.cUF)))
            g.invalido(f::IE);
    }
    g.campo(f::xNome, e.xNome);
    g.campo(f::xFant, e.xFant);
    g.anexar(GerarEnderEmit());
    return g.fechar();
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarEnderEmit() {
    namespace f = c::enderEmit;
    const TenderEmit& a = FMDFe->Emit.enderEmit;
    // The issuer is always in Brazil; the model is not changed by the look-up.
    int cMun = a.cMun;
    QString xMun = a.xMun, UF = a.UF;
    try {
        U::NormatizarMunicipio(cMun, xMun, UF, false, Opcoes().NormatizarMunicipios,
                               Opcoes().PathArquivoMunicipios, false);
    } catch (const ERUVeDFeException&) {
        // Rethrown as is to keep its exact type. This handler must come before the general one,
        // which wraps other exceptions so that callers see a single family of errors with the
        // original message.
        throw;
    } catch (const std::exception& e) {
        throw ERUVeDFeException(QString::fromUtf8(e.what()));
    }
    GrupoWriter g(*this, QStringLiteral("enderEmit"));
    g.campo(f::xLgr, a.xLgr);
    g.campo(f::nro, U::AjustarTagNro(Opcoes().AjustarTagNro, a.nro));
    g.campo(f::xCpl, a.xCpl);
    g.campo(f::xBairro, a.xBairro);
    g.campo(f::cMun, cMun);
    // Checks the code after the look-up, which is the one written, not the one in the model.
    if (!U::ValidarMunicipio(cMun))
        g.invalido(f::cMun.comId("#29"));
    g.campo(f::xMun, xMun);
    g.campo(f::CEP, a.CEP);
    g.campo(f::UF, UF);
    if (!U::ValidarUF(UF))
        g.invalido(f::UF.comId("#32"));
    g.campo(f::fone, talvex::dfe::onlyDigits(a.fone));
    g.campo(f::email, a.email);
    return g.fechar();
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfMDFeSupl() {
    const talvex::dfe::Campo& f = c::infMDFeSupl::qrCodMDFe;
    Node supl = CreateElement(QStringLiteral("infMDFeSupl"));
    // Not cleaned, and kept as a CDATA section so that its "&" stay as they are; the size counts the markers.
    const QString qr = QStringLiteral("<![CDATA[") + FMDFe->infMDFeSupl.qrCodMDFe + QStringLiteral("]]>");
    // The markers add 12 characters, so a 200-character text is measured as 212.
    supl->AppendChild(
        AddNode(f.tipo, f.idTexto(), f.tagTexto(), f.min, f.max, 1, qr, f.descricaoTexto(), false));
    return supl;
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarProtMDFe() {
    namespace f = c::infProt;
    const TProcDFe& p = FMDFe->procMDFe();
    Node prot = CreateElement(QStringLiteral("protMDFe"));
    prot->SetAttribute(QStringLiteral("versao"), versaoTexto());
    TRUVeXmlNode* inf = prot->AddChild(QStringLiteral("infProt"));
    // The authority's values, as they are: no cleaning, no sizes, no alerts.
    const auto valor = [&](const talvex::dfe::Campo& c, const QString& v) {
        Node n = CreateElement(c.tagTexto());
        // An empty value still leaves its element in place, so infProt has the same eight children
        // in the same order every time.
        if (!v.isEmpty())
            n->SetContent(v);
        inf->AppendChild(std::move(n));
    };
    valor(f::tpAmb, TipoAmbienteToStr(p.tpAmb));
    valor(f::verAplic, p.verAplic);
    valor(f::chMDFe, p.chDFe);
    // Without the validity test a missing receipt time would be written as 1899-12-30. The offset
    // is written in both layouts here, unlike in campoDataHora.
    valor(f::dhRecbto, p.dhRecbto.isValid() ? dataHoraComOffset(p.dhRecbto) : QString());
    valor(f::nProt, p.nProt);
    valor(f::digVal, p.digVal);
    valor(f::cStat, QString::number(p.cStat));
    valor(f::xMotivo, p.xMotivo);
    return prot;
}
