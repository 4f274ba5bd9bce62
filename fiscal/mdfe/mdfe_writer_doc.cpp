// The MDF-e writer's documents by unloading municipality and the groups that close infMDFe.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/modelo_grupos_xml.h"
#include "fiscal/mdfe/campos_doc.h"
#include "fiscal/mdfe/campos_fim.h"
#include "fiscal/mdfe/mdfe_exceptions.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "platform/xml/xml_util.h"

using namespace RUVeMDFe;
using talvex::dfe::GrupoWriter;
namespace c = talvex::mdfe::campos;
namespace U = RUVeDFeUtil;
namespace L = RUVeDFeConversao;

// Writes the access key of a referenced document under field c. The text is tried as given first;
// otherwise just its digits are written and checked. A key typed in eleven blocks of four with
// spaces between them has 54 characters, so it fails the size test, is cut to its 44 digits and
// goes through ValidarChave in that form.
void TMDFeXmlWriter::chaveReferenciada(GrupoWriter& g, const talvex::dfe::Campo& c, const QString& chave) {
    // A key that checks is 44 digits already, which keeping its digits leaves as it is.
    if (chave.size() == 44 && U::ValidarChave(chave)) {
        g.campo(c, chave);
        return;
    }
    const QString digitos = talvex::dfe::onlyDigits(chave);
    // The digits are written before they are checked, so a key that fails still shows up in the
    // XML and the mark goes with it. An empty result gets no invalid mark here, as there is no key
    // to judge.
    g.campo(c, digitos);
    if (!digitos.isEmpty() && !U::ValidarChave(digitos))
        g.invalido(c);
}

namespace {

// One row of the table conferirDocumentos walks: the XML tag of a list, the name shown to the user
// and how many documents it holds. The pointers are not owned and point at string literals. The
// tag is decoded as Latin-1 and the name as UTF-8, so accented text belongs in nome.
struct ListaDeDocumentos {
    const char* grupo;
    const char* nome;
    int quantidade;
};

// Gives the wording for an issuer type in the alerts. The table carries no keys: the order of its
// texts is what ties each one to its enumerator, so a new issuer type needs its text at the
// matching position.
QString descricaoEmitente(TTpEmitenteMDFe t) {
    static constexpr const char* textos[] = {"prestador de serviço de transporte (tpEmit 1)",
                                             "transportador de carga própria (tpEmit 2)",
                                             "prestador que emitirá CT-e globalizado (tpEmit 3)"};
    return talvex::dfe::textoDe(t, textos);
}

} // namespace

// Checks the document lists of each municipality against the layout, the mode, the later-loading
// flag and the issuer type, and writes no XML. Layout, mode and later loading go through recusar,
// which may throw; the issuer type leads to an alert and no more. It has to run before the groups
// are generated, because GerarInfMunDescarga writes whatever lists it finds without asking again.
void TMDFeXmlWriter::conferirDocumentos() {
    const TIde& ide = FMDFe->Ide;
    const TinfMunDescargaCollection& l = FMDFe->infDoc.infMunDescarga;
    // These two flags are opposites, so for a given issuer type exactly one family of documents
    // draws the alert: tpEmit 1 is warned about notes, while 2 and 3 are warned about transport
    // documents.
    const bool conhecimentosVedados = ide.tpEmit != TTpEmitenteMDFe::teTransportadora;
    const bool notasVedadas = ide.tpEmit == TTpEmitenteMDFe::teTransportadora;
    // A manifest being made or issued is refused; one read from outside is read and written whole, the rule
    // said in the alerts.
    const bool emitindo = Emissao || !FMDFe->lidoDeArquivo;
    // When the manifest is being issued this throws, so the first broken rule ends the whole check
    // and later ones go unreported. Otherwise it records an alert and returns, and the caller goes
    // on to the next rule. A 3.00 manifest read from a file, with paper CT and indCarregaPosterior
    // set, therefore gets two #045 alerts for the same list.
    const auto recusar = [&](const QString& grupo, const QString& texto) {
        if (emitindo)
            throw ERUVeMDFeException(QStringLiteral("MDF-e não gerado: ") + texto);
        wAlerta(QStringLiteral("#045"), grupo, QString(), texto);
    };
    for (int i = 0; i < l.Count(); ++i) {
        const TinfMunDescargaCollectionItem& m = *l[i];
        const QString municipio = QStringLiteral("%1 (%2)").arg(m.xMunDescarga).arg(m.cMunDescarga);
        // The table is rebuilt for each municipality because the counts belong to m. The tags are
        // compared as text further down, so a tag changed here must be changed in those
        // comparisons too, or its rules stop applying without any error.
        const ListaDeDocumentos listas[] = {
            {"infCTe", "CT-e", m.infCTe.Count()},
            {"infCT", "CT em papel", m.infCT.Count()},
            {"infNFe", "NF-e", m.infNFe.Count()},
            {"infNF", "nota fiscal em papel", m.infNF.Count()},
            {"infMDFeTransp", "MDF-e de outro transportador", m.infMDFeTransp.Count()},
        };
        for (const ListaDeDocumentos& d : listas) {
            // An empty list breaks no rule, so a manifest may have any issuer type or mode as long
            // as the lists that clash with it hold nothing.
            if (d.quantidade == 0)
                continue;
            const QString grupo = QString::fromLatin1(d.grupo);
            // The three values go in through a single arg call, which replaces the markers in one
            // pass, so a percent sign inside a municipality name is not taken for a marker.
            const QString grupoDoMunicipio =
                QStringLiteral("o grupo %1 (%2) do município de descarregamento %3 ")
                    .arg(grupo, QString::fromUtf8(d.nome), municipio);
            const QString& inicio = grupoDoMunicipio;
            const bool papel = grupo == QLatin1String("infCT") || grupo == QLatin1String("infNF");
            const bool transp = grupo == QLatin1String("infMDFeTransp");
            // Paper documents have no place in 3.00. The message names the electronic counterpart
            // to use instead: infCTe for infCT, and infNFe for infNF.
            if (papel && v300())
                recusar(grupo, inicio + QStringLiteral("só existe no leiaute 1.00; no leiaute 3.00 informe o "
                                                       "documento eletrônico (%1) ou retire-o.")
                                            .arg(grupo == QLatin1String("infCT") ? QStringLiteral("infCTe")
                                                                                 : QStringLiteral("infNFe")));
            // Manifests of other carriers can be listed in the waterway mode and in no other. This
            // is tested apart from the later-loading rule below, which leaves them out.
            if (transp && ide.modal != TModalMDFe::moAquaviario)
                recusar(grupo, inicio + QStringLiteral("só é aceito no modal aquaviário (modal 3); "
                                                       "retire-o ou corrija o modal."));
            // A manifest marked for later loading has no documents to list yet, so a filled CT-e,
            // CT, NF-e or NF list contradicts the flag. infMDFeTransp is exempt and is governed by
            // the mode alone.
            if (!transp && ide.indCarregaPosterior == TIndicador::tiSim)
                recusar(grupo, inicio + QStringLiteral("não cabe em manifesto de carregamento posterior "
                                                       "(indCarregaPosterior 1), que não lista documentos: "
                                                       "retire-os ou desmarque o carregamento posterior."));
            // infMDFeTransp is neither of these two kinds, so the issuer type has no bearing on
            // it.
            const bool conhecimento = grupo == QLatin1String("infCTe") || grupo == QLatin1String("infCT");
            const bool nota = grupo == QLatin1String("infNFe") || grupo == QLatin1String("infNF");
            // This case is an alert even while issuing, unlike the ones above. With tpEmit 2 and
            // two CT-e in a municipality, one #048 alert is recorded for the list and both CT-e
            // are still written.
            if ((conhecimento && conhecimentosVedados) || (nota && notasVedadas)) {
                const QString texto =
                    grupoDoMunicipio + QStringLiteral("não é aceito para o emitente %1: %2")
                                           .arg(descricaoEmitente(ide.tpEmit),
                                                conhecimento
                                                    ? QStringLiteral("conhecimentos de transporte só são "
                                                                     "listados pelo prestador de serviço de "
                                                                     "transporte (tpEmit 1)")
                                                    : QStringLiteral("notas fiscais não são listadas pelo "
                                                                     "prestador de serviço de transporte, "
                                                                     "que lista os seus CT-e"));
                // The authority's rule on the issuer type is said, and the documents are written all the
                // same: a manifest is never cut down, and the authority has the last word.
                wAlerta(QStringLiteral("#048"), grupo, QString(),
                        texto +
                            QStringLiteral(" (a SEFAZ pode rejeitar o MDF-e: confira o tipo do emitente)"));
            }
        }
    }
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfDoc() {
    GrupoWriter g(*this, QStringLiteral("infDoc"));
    const TinfMunDescargaCollection& l = FMDFe->infDoc.infMunDescarga;
    for (int i = 0; i < l.Count(); ++i)
        g.anexar(GerarInfMunDescarga(i));
    // The count is compared with the limit after the loop, so a list that is too long is still
    // attached in full. The other lists in this writer are handled the same way.
    limite(l.Count(), c::infMunDescarga::limite, "#045", "infMunDescarga");
    return g.fechar();
}

// Builds one unloading municipality with its five document lists. The index must be within
// infMunDescarga, as it is used without a check. The order of the calls is the order of the
// elements in the XML, and the MDF-e schema expects a fixed sequence, so a field or list moved
// here can make the document fail validation.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfMunDescarga(int i) {
    namespace f = c::infMunDescarga;
    const TinfMunDescargaCollectionItem& m = *FMDFe->infDoc.infMunDescarga[i];
    const TIde& ide = FMDFe->Ide;
    GrupoWriter g(*this, QStringLiteral("infMunDescarga"));
    g.campo(f::cMunDescarga, m.cMunDescarga);
    // The code is written whether it is good or not, and the mark is added afterwards under #045.
    if (!U::ValidarMunicipio(m.cMunDescarga))
        g.invalido(f::cMunDescarga.comId("#045"));
    g.campo(f::xMunDescarga, m.xMunDescarga);

    // Every list the model holds is written: what the mode or the layout has no place for was refused before
    // the write began, and what the issuer type should not list was said (conferirDocumentos).
    for (int j = 0; j < m.infCTe.Count(); ++j) {
        namespace d = c::infCTe;
        const TinfCTeCollectionItem& it = *m.infCTe[j];
        GrupoWriter e(*this, QStringLiteral("infCTe"));
        chaveReferenciada(e, d::chCTe, it.chCTe);
        e.campo(d::SegCodBarra, it.SegCodBarra);
        // The redelivery flag, the dangerous goods and the partial groups exist in 3.00 alone,
        // hence the two v300() tests. The transport units stand between them because both layouts
        // carry them at this point of the sequence.
        if (v300())
            e.campo(d::indReentrega, it.indReentrega);
        e.anexar(GerarInfUnidTransp(it.infUnidTransp));
        if (v300()) {
            e.anexar(GerarPeri(it.peri));
            const TinfEntregaParcial& p = it.infEntregaParcial;
            // Partial delivery is written for the air mode when at least one quantity is filled. A
            // total of 10 with a partial of 0 still opens the group and passes both fields; 0 and
            // 0 leaves it out, as does any other mode.
            if (ide.modal == TModalMDFe::moAereo && (p.qtdTotal != 0 || p.qtdParcial != 0)) {
                GrupoWriter ep(*this, QStringLiteral("infEntregaParcial"));
                ep.campo(c::infEntregaParcial::qtdTotal, p.qtdTotal);
                ep.campo(c::infEntregaParcial::qtdParcial, p.qtdParcial);
                e.anexar(ep);
            }
            // Only a yes is written, as "1". With any other value the tag is left out rather than
            // written with a zero.
            if (it.indPrestacaoParcial == TIndicadorEx::tieSim)
                e.campo(d::indPrestacaoParcial, QStringLiteral("1"));
            for (int k = 0; k < it.infNFePrestParcial.Count(); ++k) {
                GrupoWriter pp(*this, QStringLiteral("infNFePrestParcial"));
                pp.campo(c::infNFePrestParcial::chNFe, it.infNFePrestParcial[k]->chNFe);
                e.anexar(pp);
            }
            limite(it.infNFePrestParcial.Count(), c::infNFePrestParcial::limite, "#059",
                   "infNFePrestParcial");
        }
        g.anexar(e);
    }
    // The electronic lists share one limit and the paper lists another. Each list is counted by
    // itself and per municipality, so the limits do not add up across lists.
    limite(m.infCTe.Count(), f::limiteEletronicos, "#048", "infCTe");
    // In 3.00 this loop finds items only in a manifest read from outside, since conferirDocumentos
    // has already thrown for one being issued. The same holds for the infNF list further down.
    for (int j = 0; j < m.infCT.Count(); ++j) {
        namespace d = c::infCT;
        const TinfCTCollectionItem& it = *m.infCT[j];
        GrupoWriter e(*this, QStringLiteral("infCT"));
        e.campo(d::nCT, it.nCT);
        e.campo(d::serie, it.serie);
        e.campo(d::subser, it.subser);
        e.campo(d::dEmi, QVariant(it.dEmi));
        e.campo(d::vCarga, it.vCarga);
        e.anexar(GerarInfUnidTransp(it.infUnidTransp));
        g.anexar(e);
    }
    limite(m.infCT.Count(), f::limitePapel, "#048", "infCT");
    // Follows the same pattern as infCTe, without partial delivery and partial service, which
    // belong to transport documents.
    for (int j = 0; j < m.infNFe.Count(); ++j) {
        namespace d = c::infNFe;
        const TinfNFeCollectionItem& it = *m.infNFe[j];
        GrupoWriter e(*this, QStringLiteral("infNFe"));
        chaveReferenciada(e, d::chNFe, it.chNFe);
        e.campo(d::SegCodBarra, it.SegCodBarra);
        if (v300())
            e.campo(d::indReentrega, it.indReentrega);
        e.anexar(GerarInfUnidTransp(it.infUnidTransp));
        if (v300())
            e.anexar(GerarPeri(it.peri));
        g.anexar(e);
    }
    limite(m.infNFe.Count(), f::limiteEletronicos, "#048", "infNFe");
    for (int j = 0; j < m.infNF.Count(); ++j) {
        namespace d = c::infNF;
        const TinfNFCollectionItem& it = *m.infNF[j];
        GrupoWriter e(*this, QStringLiteral("infNF"));
        e.campo(d::CNPJ, it.CNPJ);
        e.campo(d::UF, it.UF);
        e.campo(d::nNF, QString::number(it.nNF));
        e.campo(d::serie, it.serie);
        e.campo(d::dEmi, QVariant(it.dEmi));
        e.campo(d::vNF, it.vNF);
        e.campo(d::PIN, it.PIN);
        e.anexar(GerarInfUnidTransp(it.infUnidTransp));
        g.anexar(e);
    }
    limite(m.infNF.Count(), f::limitePapel, "#048", "infNF");
    // The key goes through the same check as those of the CT-e and NF-e lists, because a
    // manifest's access key has the same 44 digits and check digit.
    for (int j = 0; j < m.infMDFeTransp.Count(); ++j) {
        namespace d = c::infMDFeTransp;
        const TinfMDFeTranspCollectionItem& it = *m.infMDFeTransp[j];
        GrupoWriter e(*this, QStringLiteral("infMDFeTransp"));
        chaveReferenciada(e, d::chMDFe, it.chMDFe);
        if (v300())
            e.campo(d::indReentrega, it.indReentrega);
        e.anexar(GerarInfUnidTransp(it.infUnidTransp));
        if (v300())
            e.anexar(GerarPeri(it.peri));
        g.anexar(e);
    }
    limite(m.infMDFeTransp.Count(), f::limiteEletronicos, "#048", "infMDFeTransp");
    return g.fechar();
}

// Builds the transport units of one document: each unit holds its seals and its cargo units, and
// each cargo unit holds its own seals. The five document lists share it. The nodes are returned in
// model order for the caller to attach, and an empty list gives an empty result, so no tag
// appears.
TMDFeXmlWriter::Nodes TMDFeXmlWriter::GerarInfUnidTransp(const Lista<TinfUnidTranspCollectionItem>& lista) {
    Nodes r;
    for (int i = 0; i < lista.Count(); ++i) {
        namespace f = c::infUnidTransp;
        const TinfUnidTranspCollectionItem& u = *lista[i];
        GrupoWriter g(*this, QStringLiteral("infUnidTransp"));
        g.campo(f::tpUnidTransp, L::UnidTranspToStr(u.tpUnidTransp));
        g.campo(f::idUnidTransp, u.idUnidTransp);
        for (int j = 0; j < u.lacUnidTransp.Count(); ++j) {
            GrupoWriter l(*this, QStringLiteral("lacUnidTransp"));
            l.campo(c::lacUnidTransp::nLacre, u.lacUnidTransp[j]->nLacre);
            g.anexar(l);
        }
        limite(u.lacUnidTransp.Count(), c::lacUnidTransp::limite, "#054", "lacUnidTransp");
        for (int j = 0; j < u.infUnidCarga.Count(); ++j) {
            namespace k = c::infUnidCarga;
            const TinfUnidCargaCollectionItem& uc = *u.infUnidCarga[j];
            GrupoWriter cg(*this, QStringLiteral("infUnidCarga"));
            cg.campo(k::tpUnidCarga, L::UnidCargaToStr(uc.tpUnidCarga));
            cg.campo(k::idUnidCarga, uc.idUnidCarga);
            for (int x = 0; x < uc.lacUnidCarga.Count(); ++x) {
                GrupoWriter l(*this, QStringLiteral("lacUnidCarga"));
                l.campo(c::lacUnidCarga::nLacre, uc.lacUnidCarga[x]->nLacre);
                cg.anexar(l);
            }
            limite(uc.lacUnidCarga.Count(), c::lacUnidCarga::limite, "#059", "lacUnidCarga");
            // The apportioned quantity comes after the seals here, and after the cargo units one
            // level up. It has to stay behind the nested groups to keep the schema's sequence.
            cg.campo(k::qtdRat, uc.qtdRat);
            g.anexar(cg);
        }
        limite(u.infUnidCarga.Count(), c::infUnidCarga::limite, "#056", "infUnidCarga");
        g.campo(f::qtdRat, u.qtdRat);
        r.push_back(g.fechar());
    }
    // The limit applies to one document, because each call receives the units of a single document
    // and not those of the whole municipality.
    limite(lista.Count(), c::infUnidTransp::limite, "#89", "infUnidTransp");
    return r;
}

// Builds the dangerous goods of one document. The method does not test the layout itself: its
// callers ask for it under v300(), and a new caller has to do the same.
TMDFeXmlWriter::Nodes TMDFeXmlWriter::GerarPeri(const Lista<TPeriCollectionItem>& lista) {
    namespace f = c::peri;
    Nodes r;
    for (int i = 0; i < lista.Count(); ++i) {
        const TPeriCollectionItem& p = *lista[i];
        GrupoWriter g(*this, QStringLiteral("peri"));
        // The fields are passed by position to a shared routine, so their order must match what it
        // expects. Swapping two of them would still compile and would put values under the wrong
        // tags.
        talvex::dfe::modelo::escreverPerigoso(
            g, {f::nONU, f::xNomeAE, f::xClaRisco, f::grEmb, f::qTotProd, f::qVolTipo}, p);
        r.push_back(g.fechar());
    }
    limite(lista.Count(), f::limite, "#89", "peri");
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Insurance to technician

TMDFeXmlWriter::Nodes TMDFeXmlWriter::GerarSeg() {
    Nodes r;
    const TSegCollection& l = FMDFe->seg;
    const TTpEmitenteMDFe tpEmit = FMDFe->Ide.tpEmit;
    for (int i = 0; i < l.Count(); ++i) {
        const TSegCollectionItem& s = *l[i];
        GrupoWriter g(*this, QStringLiteral("seg"));
        {
            namespace f = c::infResp;
            // The braces around this block give f a scope of its own: it stands for the infResp
            // fields here and for those of infSeg below. The CNPJ or CPF goes in when the service
            // taker is responsible for the insurance, as the policy is then in another party's
            // name.
            GrupoWriter resp(*this, QStringLiteral("infResp"));
            resp.campo(f::respSeg, RspSegMDFeToStr(s.respSeg));
            if (s.respSeg == TRspSegMDFe::rsTomadorServico)
                resp.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, s.CNPJCPF, false, true));
            g.anexar(resp);
        }
        // Carriers (tpEmit 1 and 3) get the insurer group even when its fields are empty. For own
        // cargo (tpEmit 2) it needs both the name and the CNPJ: a name alone leaves the whole
        // group out, while the policy number below is still passed.
        const bool infSeg = tpEmit == TTpEmitenteMDFe::teTransportadora ||
                            tpEmit == TTpEmitenteMDFe::teTranspCTeGlobalizado ||
                            (!s.xSeg.isEmpty() && !s.CNPJ.isEmpty());
        if (infSeg) {
            namespace f = c::infSeg;
            GrupoWriter sg(*this, QStringLiteral("infSeg"));
            sg.campo(f::xSeg, s.xSeg);
            sg.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, s.CNPJ, true, true));
            g.anexar(sg);
        }
        g.campo(c::seg::nApol, s.nApol);
        // The endorsement numbers repeat directly under seg, with no group around each one.
        for (int j = 0; j < s.aver.Count(); ++j)
            g.campo(c::seg::nAver, s.aver[j]->nAver);
        limite(s.aver.Count(), c::seg::limiteAverbacoes, "#", "nAver");
        r.push_back(g.fechar());
    }
    limite(l.Count(), c::seg::limite, "#118", "seg");
    return r;
}

// Writes a place by postal code or by coordinates, and the postal code wins when both are filled.
// Coordinates go as a pair: latitude 0 with longitude -50 writes both. Zero in both counts as not
// given, and the group then closes without fields.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarLocal(const char* tag, const TinfLocal& local) {
    namespace f = c::infLocal;
    GrupoWriter g(*this, QString::fromLatin1(tag));
    if (local.CEP >= 1) {
        g.campo(f::CEP, local.CEP);
    } else if (local.latitude != 0 || local.longitude != 0) {
        g.campo(f::latitude, local.latitude);
        g.campo(f::longitude, local.longitude);
    }
    return g.fechar();
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarProdPred() {
    namespace f = c::prodPred;
    const TprodPred& p = FMDFe->prodPred;
    GrupoWriter g(*this, QStringLiteral("prodPred"));
    g.campo(f::tpCarga, TCargaToStr(p.tpCarga));
    g.campo(f::xProd, p.xProd);
    g.campo(f::cEAN, p.cEAN);
    g.campo(f::NCM, p.NCM);
    // Asks the same question GerarLocal answers when it picks what to write. The two tests must
    // change together, or infLotacao could open around places that have nothing in them.
    const auto temLocal = [](const TinfLocal& l) { return l.CEP > 0 || l.latitude != 0 || l.longitude != 0; };
    // One known place is enough to open the group, and both ends are then attached. With a loading
    // postal code and nothing for unloading, infLocalDescarrega goes in without a field of its
    // own.
    if (temLocal(p.infLocalCarrega) || temLocal(p.infLocalDescarrega)) {
        GrupoWriter lot(*this, QStringLiteral("infLotacao"));
        lot.anexar(GerarLocal("infLocalCarrega", p.infLocalCarrega));
        lot.anexar(GerarLocal("infLocalDescarrega", p.infLocalDescarrega));
        g.anexar(lot);
    }
    return g.fechar();
}

// Pairs six members of Ttot with their fields, and the order of the names is the order of the
// tags. The qualified name means it is declared elsewhere, so a further count needs the bound of 6
// raised in both places.
const talvex::dfe::MembroDoGrupo<Ttot> talvex::mdfe::contagensDoTot[6] = {
    TALVEX_DFE_MEMBROS(Ttot, c::tot, qCTe, qCT, qNFe, qNF, qMDFe, vCarga)};

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarTot() {
    namespace f = c::tot;
    const Ttot& t = FMDFe->tot;
    GrupoWriter g(*this, QStringLiteral("tot"));
    talvex::dfe::escreverMembros(g, t, talvex::mdfe::contagensDoTot);
    // The unit and the quantity stay out of the table because the unit is an enumeration that must
    // first become its code, and the quantity has to follow it.
    g.campo(f::cUnid, L::UnidMedToStr(t.cUnid));
    g.campo(f::qCarga, t.qCarga);
    return g.fechar();
}

TMDFeXmlWriter::Nodes TMDFeXmlWriter::GerarLacres() {
    Nodes r;
    const TlacresCollection& l = FMDFe->lacres;
    for (int i = 0; i < l.Count(); ++i) {
        GrupoWriter g(*this, QStringLiteral("lacres"));
        g.campo(c::lacres::nLacre, l[i]->nLacre);
        r.push_back(g.fechar());
    }
    limite(l.Count(), c::lacres::limite, "#076", "lacres");
    return r;
}

TMDFeXmlWriter::Nodes TMDFeXmlWriter::GerarAutXML() {
    Nodes r;
    const TautXMLCollection& l = FMDFe->autXML;
    for (int i = 0; i < l.Count(); ++i) {
        GrupoWriter g(*this, QStringLiteral("autXML"));
        // Each entry holds a single number that may be a CNPJ or a CPF, which is why both fields
        // are handed over for one value.
        g.anexar(AddNodeCNPJCPF(c::autXML::CNPJ, c::autXML::CPF, l[i]->CNPJCPF, true, true));
        r.push_back(g.fechar());
    }
    limite(l.Count(), c::autXML::limite, "#304", "autXML");
    return r;
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfAdic() {
    const TinfAdic& a = FMDFe->infAdic;
    GrupoWriter g(*this, QStringLiteral("infAdic"));
    g.campo(c::infAdic::infAdFisco, a.infAdFisco);
    g.campo(c::infAdic::infCpl, a.infCpl);
    return g.fechar();
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfRespTec() {
    namespace f = c::infRespTec;
    const TinfRespTec& t = FMDFe->infRespTec;
    GrupoWriter g(*this, QStringLiteral("infRespTec"));
    // The shared routine writes the contact data and, from the writer's own IdCSRT and CSRT and
    // the manifest's key, the code and its hash. It returns whether that pair was written, so
    // ChaveMDFe has to hold the final key before this runs.
    const bool comCodigo =
        talvex::dfe::escreverRespTec(g, {f::CNPJ, f::xContato, f::email, f::fone, f::idCSRT, f::hashCSRT},
                                     t.CNPJ, t.xContato, t.email, t.fone, IdCSRT, CSRT, ChaveMDFe);
    // The stored pair is used only if no new one was made, otherwise both tags would appear twice.
    // It also needs both parts: an id without a hash, or a hash without an id, writes neither.
    if (!comCodigo && FMDFe->lidoDeArquivo && t.idCSRT != 0 && !t.hashCSRT.isEmpty()) {
        // A document from outside keeps the technician's hash it was issued with.
        g.campo(f::idCSRT, t.idCSRT);
        g.campo(f::hashCSRT, t.hashCSRT);
    }
    return g.fechar();
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfSolicNFF() {
    // The layout is unpacked by hand for AddNode instead of going through g.campo, because the
    // last argument has to be false here to keep the text untouched.
    const talvex::dfe::Campo& f = c::infSolicNFF::xSolic;
    GrupoWriter g(*this, QStringLiteral("infSolicNFF"));
    // The request is the issuing application's serialised form: written as it came, never cleaned.
    g.anexar(AddNode(f.tipo, f.idTexto(), f.tagTexto(), f.min, f.max, f.ocorrenciasMin,
                     FMDFe->infSolicNFF.xSolic, f.descricaoTexto(), false));
    return g.fechar();
}
