// The values, cargo and modal blocks of the DACTE: ICMS, the components of the service value, cargo,
// insurance, the road, air, multimodal and waterway groups, prior and complemented documents, dangerous
// goods, new vehicles, the CT-e OS service and the federal taxes.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/print/dacte_dados.h"
#include "fiscal/cte/print/dacte_dados_interno.h"
#include "platform/xml/xml_util.h"

using namespace RUVeCTe;
using talvex::dfe::onlyDigits;
namespace dc = talvex::cte::dacte;
using dc::Setter;
using dc::setter;

namespace {

// The datasets take plain doubles, so amounts are converted here, at the last step before they are
// stored.
double valor(const Currency& c) {
    return c.toDouble();
}

// The two types that keep their components, notes and road data outside the normal group. The
// callers use it to choose the source.
bool simplificado(const TCTe& c) {
    return c.ide->tpCTe == TCTeTipoCTe::tcCTeSimp || c.ide->tpCTe == TCTeTipoCTe::tcSubstCTeSimpl;
}

} // namespace

// Adds one record and maps the tax group chosen by SituTrib onto the same few fields. Only the
// group that belongs to the situation is read. The describing text is set after the switch, so the
// cases that break get it and the default, which returns, does not.
void TRUVeCTeDACTEDados::preencherCalculoImposto(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("CalculoImposto")];
    t.Append();
    const Setter set = setter(t);
    const TICMS& icms = *c.imp->ICMS;
    // The groups name their base, rate and tax differently but share these three printed fields.
    auto valores = [&](const Currency& bc, const Currency& aliquota, const Currency& imposto) {
        set("VBC", valor(bc));
        set("PICMS", valor(aliquota));
        set("VICMS", valor(imposto));
    };
    switch (icms.SituTrib) {
    case TCSTIcms::cst00:
        valores(icms.ICMS00->vBC, icms.ICMS00->pICMS, icms.ICMS00->vICMS);
        break;
    case TCSTIcms::cst20:
        valores(icms.ICMS20->vBC, icms.ICMS20->pICMS, icms.ICMS20->vICMS);
        set("pRedBC", valor(icms.ICMS20->pRedBC));
        break;
    // These situations show the describing text alone; base, rate and tax stay unset rather than
    // zero.
    case TCSTIcms::cst40:
    case TCSTIcms::cst41:
    case TCSTIcms::cst45:
    case TCSTIcms::cst51:
        break;
    // Here the three fields carry the amounts withheld earlier by substitution, plus the credit.
    case TCSTIcms::cst60:
        valores(icms.ICMS60->vBCSTRet, icms.ICMS60->pICMSSTRet, icms.ICMS60->vICMSSTRet);
        set("VCREDITO", valor(icms.ICMS60->vCred));
        break;
    case TCSTIcms::cst90:
        valores(icms.ICMS90->vBC, icms.ICMS90->pICMS, icms.ICMS90->vICMS);
        set("pRedBC", valor(icms.ICMS90->pRedBC));
        set("VCREDITO", valor(icms.ICMS90->vCred));
        break;
    // The braces give the reference its own scope; without them the later labels would jump over
    // its initialization, which does not compile.
    case TCSTIcms::cstICMSOutraUF: {
        const TICMSOutraUF& o = *icms.ICMSOutraUF;
        valores(o.vBCOutraUF, o.pICMSOutraUF, o.vICMSOutraUF);
        set("pRedBC", valor(o.pRedBCOutraUF));
        break;
    }
    // Prints the indicator and the text, with no amounts.
    case TCSTIcms::cstICMSSN:
        set("vIndSN", icms.ICMSSN->indSN);
        break;
    default:
        // A situation the box has no line for prints no text and no values.
        return;
    }
    set("TXTSITTRIB", CSTIcmsToDescricao(icms.SituTrib));
}

// Writes one record per component of the service value. The totals are repeated in each one:
// components of 100 and 20 with a total of 120 give two records that both carry 120. The totals
// may be read from any record but must not be summed.
void TRUVeCTeDACTEDados::preencherComponentes(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("ComponentesPrestacao")];
    // The values go in by position, so their order has to be that of the table's columns.
    auto componente = [&](const QString& nome, const Currency& v, double servico, double receber) {
        t.AppendRecord({nome, valor(v), servico, receber});
    };
    if (!simplificado(c)) {
        const TVPrest& p = *c.vPrest;
        // Without components one nameless record is added, as the totals would otherwise have no
        // record to stand in. The loop after it then does nothing.
        if (p.Comp->Count() == 0)
            componente(QString(), Currency(), valor(p.vTPrest), valor(p.vRec));
        for (int i = 0; i < p.Comp->Count(); ++i)
            componente((*p.Comp)[i]->xNome, (*p.Comp)[i]->vComp, valor(p.vTPrest), valor(p.vRec));
        return;
    }
    // In the simplified types the components belong to the det items and are put one after
    // another; the total comes from the document's total group, and the amount to receive is
    // written as 0. No blank record is added when there are none.
    for (int i = 0; i < c.det->Count(); ++i) {
        const TCompCollection& comps = *(*c.det)[i]->Comp;
        for (int k = 0; k < comps.Count(); ++k)
            componente(comps[k]->xNome, comps[k]->vComp, valor(c.total->vTPrest), 0);
    }
}

// Runs over the cargo quantities twice. The first pass adds up cubic metres and units, the second
// writes one record per quantity, each with both sums. Two passes are needed because the first
// record already shows the full sums.
void TRUVeCTeDACTEDados::preencherVolumes(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("Volumes")];
    const TInfCarga& g = c.ide->tpCTe == TCTeTipoCTe::tcCTeSimp ? *c.infCarga : *c.infCTeNorm->infCarga;
    // With quantities of 2 M3, 3 M3 and 10 UND the sums are 5 and 10, and all three records carry
    // them. Weights and the other units are in neither sum and appear only in their own record.
    double m3 = 0, unidades = 0;
    for (int i = 0; i < g.infQ->Count(); ++i) {
        const auto& q = *(*g.infQ)[i];
        if (q.cUnid == TUnidMed::uM3)
            m3 += valor(q.qCarga);
        else if (q.cUnid == TUnidMed::uUNIDADE)
            unidades += valor(q.qCarga);
    }
    // A document without quantities still gets one record with blank texts and zeros; unit, type
    // and measured quantity are not set in it.
    if (g.infQ->Count() == 0) {
        t.Append();
        const Setter set = setter(t);
        set("Produto", QString());
        set("CaracteristicaCarga", QString());
        set("ValorServico", 0.0);
        set("MCub", 0.0);
        set("QVol", 0.0);
        return;
    }
    // Unit names by enum value; the order must follow TUnidMed.
    static const char* const unidadesMedida[] = {"M3", "KG", "TON", "UND", "LT", "MMBTU"};
    for (int i = 0; i < g.infQ->Count(); ++i) {
        const auto& q = *(*g.infQ)[i];
        t.Append();
        const Setter set = setter(t);
        set("Produto", g.proPred);
        set("CaracteristicaCarga", g.xOutCat);
        set("ValorServico", valor(g.vCarga));
        set("MCub", m3);
        set("QVol", unidades);
        set("UnMedida", QLatin1String(unidadesMedida[int(q.cUnid)]));
        set("DescTipo", q.tpMed);
        set("QMedida", valor(q.qCarga));
    }
}

// One record per insurance entry, or a single blank one if there is none, so the box always has a
// row.
void TRUVeCTeDACTEDados::preencherSeguro(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("Seguro")];
    const TSegCollection& seg = *c.infCTeNorm->seg;
    if (seg.Count() == 0) {
        t.AppendRecord({QString(), QString(), QString(), QString()});
        return;
    }
    // The index is the enum value of the responsible party.
    static const char* const responsaveis[] = {"Remetente",    "Expedidor", "Recebedor",
                                               "Destinatário", "Emitente",  "Tomador"};
    for (int i = 0; i < seg.Count(); ++i) {
        const auto& s = *seg[i];
        t.Append();
        const Setter set = setter(t);
        const auto n = size_t(s.respSeg);
        // A value beyond the list leaves RESPONSAVEL unset, while insurer, policy and endorsement
        // are still printed.
        if (n < std::size(responsaveis))
            set("RESPONSAVEL", QString::fromUtf8(responsaveis[n]));
        set("NOMESEGURADORA", s.xSeg);
        set("NUMEROAPOLICE", s.nApol);
        set("NUMEROAVERBACAO", s.nAver);
    }
}

// Fills the road datasets. Model 67 has a layout of its own and uses only Veiculos, then returns.
// The other models fill one ModalRodoviario record and then as many vehicles, toll vouchers and
// drivers as the document lists, possibly none.
void TRUVeCTeDACTEDados::preencherRodoviario(const TCTe& c) {
    if (c.ide->modelo == 67) {
        const TRodoOS& os = *c.infCTeNorm->rodoOS;
        const TVeicOS& v = *os.veic;
        Tabela& t = (*this)[QStringLiteral("Veiculos")];
        t.Append();
        const Setter set = setter(t);
        set("placa", v.placa);
        set("RENAVAM", v.RENAVAM);
        const TPropOS& p = *v.prop;
        // Either registration of the owner is enough to print the owner's data. If both are empty,
        // the registrations come from the road group, the state from the vehicle and the document
        // number from the issuer, so the four fields always speak of one side.
        if (!p.TAF.isEmpty() || !p.NroRegEstadual.isEmpty()) {
            set("UF", p.UF);
            set("TAF", p.TAF);
            set("NroRegEstadual", p.NroRegEstadual);
            set("CPF/CNPJ", dc::FormatarCNPJouCPF(p.CNPJCPF));
        } else {
            set("UF", v.UF);
            set("TAF", os.TAF);
            set("NroRegEstadual", os.NroRegEstadual);
            set("CPF/CNPJ", dc::FormatarCNPJouCPF(c.Emit->CNPJ));
        }
        return;
    }
    const TRodo& norm = *c.infCTeNorm->rodo;
    // Only the registration, the expected date and the CIOT are read through r, which for the
    // simplified types points to infModal. Load type, seals, vehicles, vouchers and drivers come
    // from norm in all cases.
    const TRodo& r = simplificado(c) ? *c.infModal->rodo : norm;
    {
        Tabela& t = (*this)[QStringLiteral("ModalRodoviario")];
        t.Append();
        const Setter set = setter(t);
        set("LOTACAO", norm.lota == TCTeLotacao::ltSim ? QStringLiteral("Sim") : QStringLiteral("Não"));
        set("RNTRC", r.RNTRC);
        // Fallback for the expected date: the road group's own date comes first, then the date
        // scheduled for delivery. With neither valid the field stays unset.
        const QDateTime& prog = c.Compl->Entrega->comData->dProg;
        if (r.dPrev.isValid())
            set("DATAPREVISTA", dc::data(r.dPrev));
        else if (prog.isValid())
            set("DATAPREVISTA", dc::data(prog));
        set("CIOT", r.CIOT);
        QString lacres;
        for (int i = 0; i < norm.lacRodo->Count(); ++i) {
            // The slash goes before a seal, and only if something is there already, so "A1" and
            // "A2" give "A1/A2" with none at the ends.
            if (!lacres.trimmed().isEmpty())
                lacres += QLatin1Char('/');
            lacres += (*norm.lacRodo)[i]->nLacre;
        }
        set("LACRES", lacres);
    }
    Tabela& veiculos = (*this)[QStringLiteral("Veiculos")];
    for (int i = 0; i < norm.veic->Count(); ++i) {
        // A vehicle owned by a third party shows the owner's RNTRC, another one that of the road
        // group.
        const TVeicCollectionItem& v = *(*norm.veic)[i];
        veiculos.Append();
        const Setter set = setter(veiculos);
        set("tpVeic",
            v.tpVeic == TCTeTipoVeiculo::tvTracao ? QStringLiteral("Tração") : QStringLiteral("Reboque"));
        set("placa", v.placa);
        set("UF", v.UF);
        set("RNTRC", v.tpProp == TCTeTipoPropriedade::tpTerceiro ? v.Prop->RNTRC : norm.RNTRC);
    }
    // One record per voucher, filled by position: payer, supplier, purchase number, value.
    Tabela& vales = (*this)[QStringLiteral("ValePedagio")];
    for (int i = 0; i < norm.valePed->Count(); ++i) {
        const TValePedCollectionItem& v = *(*norm.valePed)[i];
        vales.AppendRecord({dc::FormatarCNPJouCPF(v.CNPJPg), dc::FormatarCNPJouCPF(v.CNPJForn), v.nCompra,
                            valor(v.vValePed)});
    }
    Tabela& motoristas = (*this)[QStringLiteral("Motorista")];
    for (int i = 0; i < norm.moto->Count(); ++i)
        motoristas.AppendRecord({(*norm.moto)[i]->xNome, (*norm.moto)[i]->CPF});
}

// Adds the single air record. For another modal the table stays without records.
void TRUVeCTeDACTEDados::preencherAereo(const TCTe& c) {
    if (c.ide->modal != TModal::mdAereo)
        return;
    const TAereo& a = *c.infCTeNorm->aereo;
    QStringList codigos;
    const TpInfManuCollection& manu = *a.natCarga->cinfManu;
    // From layout 3.00 on the handling codes are printed with their full description, before that
    // in the short form.
    const bool completo = c.infCTe->versao >= 3.0;
    for (int i = 0; i < manu.Count(); ++i)
        codigos << (completo ? TpInfManuToStrCompleto(manu[i]->nInfManu) : TpInfManuToStr(manu[i]->nInfManu));
    QString manuseio = codigos.join(QStringLiteral(", "));
    // The full stop is added only to a list with content, so an empty list does not print a lone
    // dot. Two codes give "x, y.".
    if (!manuseio.isEmpty())
        manuseio += QLatin1Char('.');
    // Origin, destination and route are not part of the air group; they come from the complement's
    // flow and close the record. All fourteen values go in by position, so a new column must be
    // added at the same place here and in the table.
    const TFluxo& fluxo = *c.Compl->fluxo;
    (*this)[QStringLiteral("ModalAereo")].AppendRecord(
        {a.nMinu, a.nOCA, a.dPrevAereo, a.xLAgEmi, a.IdT, a.tarifa->CL, a.tarifa->cTar, valor(a.tarifa->vTar),
         a.natCarga->xDime, manuseio, a.natCarga->cIMP, fluxo.xOrig, fluxo.xDest, fluxo.xRota});
}

// Like the air group: one record for its own modal, none for the others.
void TRUVeCTeDACTEDados::preencherMultiModal(const TCTe& c) {
    if (c.ide->modal != TModal::mdMultimodal)
        return;
    const TMultimodal& m = *c.infCTeNorm->multimodal;
    (*this)[QStringLiteral("MultiModal")].AppendRecord({m.COTM, indNegociavelToStr(m.indNegociavel)});
}

// Adds the waterway record for that modal only. Fields are set by name here, so their order is
// free.
void TRUVeCTeDACTEDados::preencherAquaviario(const TCTe& c) {
    if (c.ide->modal != TModal::mdAquaviario)
        return;
    const TAquav& a = *c.infCTeNorm->aquav;
    Tabela& t = (*this)[QStringLiteral("ModalAquaviario")];
    t.Append();
    const Setter set = setter(t);
    set("vPrest", valor(a.vPrest));
    set("vAFRMM", valor(a.vAFRMM));
    set("nBooking", a.nBooking);
    set("nCtrl", a.nCtrl);
    set("xNavio", a.xNavio);
    // A trip number with letters prints its digits; the printout does not stop over it.
    const QString viagem = onlyDigits(a.nViag);
    // A trip number without digits leaves nViag unset instead of storing 0, while "12A" is stored
    // as 12.
    if (!viagem.isEmpty())
        set("nViag", viagem.toLongLong());
    // Directions by enum value: 0 is "NORTE", 3 is "OESTE".
    static const char* const direcoes[] = {"NORTE", "LESTE", "SUL", "OESTE"};
    set("direc", QLatin1String(direcoes[int(a.direc)]));
    set("prtEmb", a.prtEmb);
    set("prtTrans", a.prtTrans);
    set("prtDest", a.prtDest);
    set("tpNav",
        a.tpNav == TTipoNavegacao::tnInterior ? QStringLiteral("INTERIOR") : QStringLiteral("CABOTAGEM"));
    set("irin", a.irin);
    // The barges go into one field, parted by commas without blanks; no barges give an empty text.
    QStringList balsas;
    for (int i = 0; i < a.balsa->Count(); ++i)
        balsas << (*a.balsa)[i]->xBalsa;
    set("xBalsa", balsas.join(QLatin1Char(',')));
}

// Flattens three levels, issuer, document group and document, into one record per document. The
// issuer's data is repeated in each record, so a record can be printed without looking at its
// neighbours. An issuer without documents leaves no trace.
void TRUVeCTeDACTEDados::preencherDocAnterior(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("DocAnterior")];
    static const char* const tipos[] = {"CTRC", "CTAC", "ACT",  "NF 7", "NF 27", "CAN", "CTMC",  "ATRE",
                                        "DTA",  "CAI",  "CCPI", "CA",   "TIF",   "BL",  "OUTROS"};
    // The key of an electronic document is held in chCTe from layout 3.00 on and in chave before
    // it.
    const bool chCTe = c.infCTe->versao >= 3.0;
    const TEmiDocAntCollection& emissores = *c.infCTeNorm->docAnt->emiDocAnt;
    for (int i = 0; i < emissores.Count(); ++i) {
        const TEmiDocAntCollectionItem& e = *emissores[i];
        // Adds a record, fills in the issuer and returns the setter for the rest. The setter
        // follows the current record, so the fields of one document must all be set before the
        // next call.
        auto registro = [&]() {
            t.Append();
            const Setter set = setter(t);
            set("CNPJCPF", e.CNPJCPF);
            set("IE", e.IE);
            set("xNome", e.xNome);
            set("UF", e.UF);
            return set;
        };
        for (int k = 0; k < e.idDocAnt->Count(); ++k) {
            const TIdDocAntCollectionItem& d = *(*e.idDocAnt)[k];
            for (int p = 0; p < d.idDocAntPap->Count(); ++p) {
                const TIdDocAntPapCollectionItem& papel = *(*d.idDocAntPap)[p];
                const Setter set = registro();
                // A document type beyond the list leaves Tipo unset; the other fields are still
                // filled.
                const auto n = size_t(papel.tpDoc);
                if (n < std::size(tipos))
                    set("Tipo", QLatin1String(tipos[n]));
                set("Serie", papel.serie);
                set("nDoc", papel.nDoc);
                set("dEmi", dc::data(papel.dEmi));
            }
            for (int l = 0; l < d.idDocAntEle->Count(); ++l) {
                const TIdDocAntEleCollectionItem& ele = *(*d.idDocAntEle)[l];
                // An electronic document brings only its key, so series, number and month of issue
                // are cut out of it. Positions 2 to 5 hold year and month: "2407" gives "07/24".
                // This is a month, while the paper documents above fill dEmi with a full date.
                const QString k44 = chCTe ? ele.chCTe : ele.chave;
                const Setter set = registro();
                set("Tipo", QStringLiteral("CT-e"));
                set("Chave", k44);
                set("Serie", k44.mid(22, 3));
                set("nDoc", k44.mid(25, 9));
                set("dEmi", k44.mid(4, 2) + QLatin1Char('/') + k44.mid(2, 2));
            }
        }
    }
}

// Writes the keys of the complemented or annulled documents. Above layout 3.00 there is one record
// per key and perhaps none; up to and including 3.00 there is exactly one record.
void TRUVeCTeDACTEDados::preencherAnuladoComple(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("AnuladoComple")];
    if (c.infCTe->versao > 3.0) {
        // Layout 4.00 lists the complemented keys; an annulled CT-e has no record in it.
        for (int i = 0; i < c.infCteComp10->Count(); ++i)
            t.AppendRecord({(*c.infCteComp10)[i]->chCTe});
        // Keeps the newer layouts from also getting the single record of the older form.
        return;
    }
    // Added for all types in the older layouts. A document that is neither a complement nor an
    // annulment keeps it with Chave unset.
    t.Append();
    if (c.ide->tpCTe == TCTeTipoCTe::tcComplemento)
        t.FieldByName(QStringLiteral("Chave")).SetAsString(c.infCteComp->chave);
    else if (c.ide->tpCTe == TCTeTipoCTe::tcAnulacao)
        t.FieldByName(QStringLiteral("Chave")).SetAsString(c.infCteAnu->chCTe);
}

// Copies dangerous goods and new vehicles, one record per entry and by position. Empty lists leave
// their tables empty, with no blank record.
void TRUVeCTeDACTEDados::preencherPerigososENovos(const TCTe& c) {
    Tabela& peri = (*this)[QStringLiteral("ProdutosPerigosos")];
    const TPeriCollection& perigosos = *c.infCTeNorm->peri;
    for (int i = 0; i < perigosos.Count(); ++i) {
        const auto& p = *perigosos[i];
        peri.AppendRecord({p.nONU, p.xNomeAE, p.xClaRisco, p.grEmb, p.qTotProd, p.qVolTipo, p.pontoFulgor});
    }
    Tabela& novos = (*this)[QStringLiteral("VeiculosNovos")];
    const TVeicNovosCollection& veiculos = *c.infCTeNorm->veicNovos;
    for (int i = 0; i < veiculos.Count(); ++i) {
        const auto& v = *veiculos[i];
        novos.AppendRecord({v.chassi, v.cCor, v.xCor, v.cMod, valor(v.vUnit), valor(v.vFrete)});
    }
}

// Adds one record to each of the two tables whatever the model, so both groups must exist in the
// document even when they hold nothing.
void TRUVeCTeDACTEDados::preencherServicoETributos(const TCTe& c) {
    const TInfServico& s = *c.infCTeNorm->infServico;
    (*this)[QStringLiteral("InfServico")].AppendRecord({s.xDescServ, valor(s.qCarga)});
    const TinfTribFed& f = *c.imp->infTribFed;
    (*this)[QStringLiteral("InfTribFed")].AppendRecord(
        {valor(f.vPIS), valor(f.vCOFINS), valor(f.vIR), valor(f.vINSS), valor(f.vCSLL)});
}
