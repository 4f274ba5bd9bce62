/*
 * Turns one manifest, or the events of one request, into rows of named in-memory tables that a
 * printout reads by field name. Loading a manifest empties the tables except Eventos, keeps a
 * pointer to the document, and then runs one loader per topic; the modal and the layout version
 * decide which of them run. Events take a separate path that refills Eventos alone, so either load
 * can be repeated without disturbing the rows of the other. Values are mostly formatted here
 * rather than in the layouts, and several repeated items are often packed into one field,
 * separated by line breaks. The owner's settings are read during each load, so a changed setting
 * needs a new load to reach the tables.
 */
#include "fiscal/mdfe/print/damdfe_dados.h"

#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/print/campos_impressao.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QRegularExpression>

using talvex::dfe::onlyDigits;
using namespace RUVeMDFe;
namespace dm = talvex::mdfe::damdfe;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Maps a zero-based enumerator to a code that starts at 1: ordinal 0 gives 1, ordinal 2 gives 3.
// This holds only while the enums passed in are declared in the order of their codes, without
// gaps.
template <class E> int codigo(E e) {
    return int(e) + 1;
}

// Ends each value with a break, the last one included, so two drivers give "A", break, "B", break.
// Columns built in the same loop therefore keep their lines level, even where a value is empty.
QString comQuebra(const QString& atual, const QString& valor) {
    return atual + valor + kCRLF;
}

} // namespace

// --- The module

TRUVeMDFeDAMDFEDados::TRUVeMDFeDAMDFEDados(const TRUVeMDFeDAMDFeClass& AOwner)
    : ConjuntosDoImpresso(catalogo()), FOwner(AOwner) {}

// Static, so the names can be listed before any owner or document exists.
QStringList TRUVeMDFeDAMDFEDados::NomesDatasets() {
    return nomes(catalogo());
}

// With no document loaded, the owner's flag alone decides; the null test guards the time before
// the first load and after LimpaDados.
bool TRUVeMDFeDAMDFEDados::Cancelado() const {
    return FOwner.Cancelada || (FMDFe && FMDFe->procMDFe().cStat == 101);
}

// The pointer is dropped along with the rows, so MDFe() returns null until the next load.
void TRUVeMDFeDAMDFEDados::LimpaDados() {
    esvaziarMenos(QStringLiteral("Eventos"));
    FMDFe = nullptr;
}

void TRUVeMDFeDAMDFEDados::CarregaDados(const TMDFe& m) {
    LimpaDados();
    // Must come after LimpaDados, which resets this pointer. Only the address is kept, and
    // Cancelado reads the protocol through it later.
    FMDFe = &m;
    carregaParametros(m);
    carregaIdentificacao(m);
    Tabela& mun = (*this)[QStringLiteral("MunCarrega")];
    for (int i = 0; i < m.Ide.infMunCarrega.Count(); ++i)
        mun.AppendRecord({m.Ide.infMunCarrega[i]->xMunCarrega});
    Tabela& per = (*this)[QStringLiteral("Percurso")];
    for (int i = 0; i < m.Ide.infPercurso.Count(); ++i)
        per.AppendRecord({m.Ide.infPercurso[i]->UFPer});
    carregaEmitente(m);
    carregaDocumentos(m);
    if (m.Ide.modal == TModalMDFe::moRodoviario)
        carregaRodo(m);
    else
        carregaOutrosModais(m);
    // Runs for every modal, not just the waterway one: its tables get a row per list entry, so a
    // manifest without such entries adds nothing.
    carregaAquaviario(m);
    // The version is a floating-point number, hence the tolerant comparison. Insurance,
    // contractors and dangerous goods are loaded for 3.00 alone; with another version their tables
    // stay empty.
    if (qFuzzyCompare(m.infMDFe.versao, 3.0))
        carregaVersao3(m);
    // A copy taken at load time: changing the owner's setting afterwards does not alter
    // MunDescarga() until the next load.
    FMunDescarga = FOwner.ExibirMunicipioDescarregamento;
}

void TRUVeMDFeDAMDFEDados::carregaParametros(const TMDFe& m) {
    Tabela& t = (*this)[QStringLiteral("Parametros")];
    t.Append();
    const QString logo = FOwner.Logo;
    // The logo setting may be a file path or the content itself. If it names a file that opens,
    // the file's bytes are stored; otherwise the setting's own text is stored as UTF-8 bytes. An
    // empty setting leaves both image fields unset.
    if (!logo.isEmpty()) {
        t.FieldByName(QStringLiteral("Imagem")).SetAsString(logo);
        QFile f(logo);
        t.FieldByName(QStringLiteral("LogoCarregado"))
            .SetValue(f.exists() && f.open(QIODevice::ReadOnly) ? f.readAll() : logo.toUtf8());
    }
    // Two fixed decimals, so 3 prints as "3.00"; QString::number uses a point whatever the locale.
    t.FieldByName(QStringLiteral("Versao")).SetAsString(QString::number(m.infMDFe.versao, 'f', 2));
    t.FieldByName(QStringLiteral("Sistema"))
        .SetAsString(FOwner.Sistema.isEmpty() ? DFeCreditoSistema() : FOwner.Sistema);
    t.FieldByName(QStringLiteral("Usuario")).SetAsString(FOwner.Usuario);
}

void TRUVeMDFeDAMDFEDados::carregaIdentificacao(const TMDFe& m) {
    Tabela& t = (*this)[QStringLiteral("Identificacao")];
    t.Append();
    auto set = [&](const char* campo, const QVariant& v) { t.FieldByName(QLatin1String(campo)).SetValue(v); };
    // The identifier carries a text prefix before the access key; keeping only the digits leaves
    // the key that Id holds raw and Chave holds formatted.
    const QString id = onlyDigits(m.infMDFe.Id);
    set("Id", id);
    set("Chave", dm::FormatarChave(id));
    set("tpAmb", codigo(m.Ide.tpAmb));
    set("tpEmit", codigo(m.Ide.tpEmit));
    set("Modelo", m.Ide.modelo);
    set("serie", QString::number(m.Ide.serie).rightJustified(3, QLatin1Char('0')));
    set("nMDF", dm::FormatarNumeroMDF(m.Ide.nMDF));
    set("modal", codigo(m.Ide.modal));
    set("dhEmi", m.Ide.dhEmi);
    set("tpEmis", codigo(m.Ide.tpEmis));
    set("UFIni", m.Ide.UFIni);
    set("UFFim", m.Ide.UFFim);
    set("dhIniViagem", m.Ide.dhIniViagem);
    const TProcDFe& prot = m.procMDFe();
    QString protocolo;
    // The order of these tests matters. The contingency notice needs a non-normal emission and no
    // protocol from either the owner or the document. After that the owner's protocol wins over
    // the document's, and a normal emission with neither gets the "sem Autorização" text. The
    // document's own number is printed with its receipt time, while the owner's text is printed as
    // given.
    if (m.Ide.tpEmis != TRUVeTipoEmissao::teNormal && FOwner.Protocolo.isEmpty() && prot.nProt.isEmpty())
        protocolo = QStringLiteral("Impressão em contingência. Obrigatória a autorização em 168 horas após "
                                   "esta impressão (") +
                    dm::FormatarDataHora(m.Ide.dhEmi) + QLatin1Char(')');
    else if (!FOwner.Protocolo.isEmpty())
        protocolo = FOwner.Protocolo;
    else if (prot.nProt.isEmpty())
        protocolo = QStringLiteral("MDFe sem Autorização de Uso da SEFAZ");
    else
        protocolo = prot.nProt + QStringLiteral("   ") + dm::FormatarDataHora(prot.dhRecbto);
    set("Protocolo", protocolo);
    set("qCTe", m.tot.qCTe);
    set("qCT", m.tot.qCT);
    set("qNFe", m.tot.qNFe);
    set("qNF", m.tot.qNF);
    set("qMDFe", m.tot.qMDFe);
    set("qCarga", m.tot.qCarga);
    set("vCarga", m.tot.vCarga);
    set("qDescPeso", m.tot.cUnid == TUnidMed::uTON ? QStringLiteral("PESO TOTAL (Ton)")
                                                   : QStringLiteral("PESO TOTAL (Kg)"));
    // This default stays in place when there is no component, when the table returns an empty
    // address, or when the lookup throws ERUVeException. Other exception types still leave the
    // loader.
    QString url = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/MDFE/Consulta");
    if (TRUVeMDFe* c = FOwner.RUVeMDFe()) {
        // The component's service table names the query page; a state it lacks keeps the national one.
        try {
            const QString daTabela = c->GetURLConsulta(m.Ide.cUF, m.Ide.tpAmb);
            if (!daTabela.isEmpty())
                url = daTabela;
        } catch (const ERUVeException&) {
        }
    }
    set("URL", url);
    // A blank note leaves OBS unset instead of storing spaces.
    if (!m.infAdic.infCpl.trimmed().isEmpty()) {
        QString obs = m.infAdic.infCpl;
        const QString quebra = FOwner.CaractereQuebraDeLinha();
        // The separator must not be empty, because QString::replace with an empty search text
        // would insert a break around every character. With ";" as separator, "a;b" becomes two
        // lines.
        if (!quebra.isEmpty())
            obs.replace(quebra, kCRLF, Qt::CaseInsensitive);
        set("OBS", obs);
    }
    QStringList lacres;
    // The seals go into one field, such as "A1; A2"; with no seals the text is empty.
    for (int i = 0; i < m.lacres.Count(); ++i)
        lacres << m.lacres[i]->nLacre;
    set("Lacres", lacres.join(QStringLiteral("; ")));
}

// Writes a single record. An 11-character document number is formatted as a CPF, and one of any
// other length goes to the CNPJ formatter.
void TRUVeMDFeDAMDFEDados::carregaEmitente(const TMDFe& m) {
    Tabela& t = (*this)[QStringLiteral("Emitente")];
    t.Append();
    auto set = [&](const char* campo, const QVariant& v) { t.FieldByName(QLatin1String(campo)).SetValue(v); };
    const auto& e = m.Emit;
    set("CNPJ", e.CNPJCPF.size() == 11 ? dm::FormatarCPF(e.CNPJCPF) : dm::FormatarCNPJ(e.CNPJCPF));
    set("IE", e.IE);
    set("xNome", e.xNome);
    set("xFant", e.xFant);
    set("xLgr", e.enderEmit.xLgr);
    set("Nro", e.enderEmit.nro);
    set("xCpl", e.enderEmit.xCpl);
    set("xBairro", e.enderEmit.xBairro);
    set("CMun", QString::number(e.enderEmit.cMun));
    set("xMun", dm::NormalizarMunicipio(e.enderEmit.xMun));
    set("UF", e.enderEmit.UF);
    set("CEP", dm::FormatarCEP(e.enderEmit.CEP));
    set("Fone", dm::FormatarFone(e.enderEmit.fone));
    set("email", e.enderEmit.email);
    set("site", FOwner.Site);
}

namespace {
// A document's record, then one record per further transport unit and per further cargo unit.
template <class Lista>
void documento(talvex::report::MemoryTable& t, const QString& tipo, const TinfMunDescargaCollectionItem& mun,
               const QString& chave, const Lista& unidades) {
    t.Append();
    t.FieldByName(QStringLiteral("Tipo")).SetAsString(tipo);
    t.FieldByName(QStringLiteral("cMunDescarga")).SetAsInteger(mun.cMunDescarga);
    t.FieldByName(QStringLiteral("xMunDescarga")).SetAsString(mun.xMunDescarga);
    t.FieldByName(QStringLiteral("Chave")).SetAsString(chave);
    // The first transport unit and its first cargo unit share the document's own record. Two
    // transport units, the first with two cargo units and the second with none, give three
    // records: document with unit 1 and cargo 1, cargo 2 alone, unit 2 alone. The added records
    // get only their unit field written, so they rely on following the document's record;
    // reordering the rows would lose that link.
    for (int u = 0; u < unidades.Count(); ++u) {
        if (u > 0)
            t.Append();
        const auto* ut = unidades[u];
        t.FieldByName(QStringLiteral("idUnidTransp")).SetAsString(ut->idUnidTransp);
        for (int c = 0; c < ut->infUnidCarga.Count(); ++c) {
            if (c > 0)
                t.Append();
            t.FieldByName(QStringLiteral("idUnidCarga")).SetAsString(ut->infUnidCarga[c]->idUnidCarga);
        }
    }
}
} // namespace

// Rows are grouped by unloading municipality and, within each, by document kind in the order of
// the loops below.
void TRUVeMDFeDAMDFEDados::carregaDocumentos(const TMDFe& m) {
    Tabela& t = (*this)[QStringLiteral("Documentos")];
    const QString emitente = dm::FormatarCNPJouCPF(m.Emit.CNPJCPF);
    // Paper documents have no access key, so their Chave is put together from the issuer's number,
    // eight spaces, and series and number: series 1, number 123 ends in "1-123".
    auto papel = [&](int serie, const QString& numero) {
        return emitente + QString(8, QLatin1Char(' ')) + QString::number(serie) + QLatin1Char('-') + numero;
    };
    const auto& muns = m.infDoc.infMunDescarga;
    for (int i = 0; i < muns.Count(); ++i) {
        const auto& mun = *muns[i];
        for (int k = 0; k < mun.infCTe.Count(); ++k)
            documento(t, QStringLiteral("CTe"), mun, dm::FormatarChave(mun.infCTe[k]->chCTe),
                      mun.infCTe[k]->infUnidTransp);
        for (int k = 0; k < mun.infCT.Count(); ++k)
            documento(t, QStringLiteral("CT"), mun, papel(mun.infCT[k]->serie, mun.infCT[k]->nCT),
                      mun.infCT[k]->infUnidTransp);
        for (int k = 0; k < mun.infNFe.Count(); ++k)
            documento(t, QStringLiteral("NFe"), mun, dm::FormatarChave(mun.infNFe[k]->chNFe),
                      mun.infNFe[k]->infUnidTransp);
        for (int k = 0; k < mun.infNF.Count(); ++k)
            documento(t, QStringLiteral("NF"), mun,
                      papel(mun.infNF[k]->serie, QString::number(mun.infNF[k]->nNF)),
                      mun.infNF[k]->infUnidTransp);
        for (int k = 0; k < mun.infMDFeTransp.Count(); ++k)
            documento(t, QStringLiteral("MDF-e"), mun, dm::FormatarChave(mun.infMDFeTransp[k]->chMDFe),
                      mun.infMDFeTransp[k]->infUnidTransp);
    }
}

// Collects the texts in a map first, because several fields grow line by line, and writes them to
// the single record at the end. Every map key must be a field name of ModalRodo; a key never
// touched leaves its field unset.
void TRUVeMDFeDAMDFEDados::carregaRodo(const TMDFe& m) {
    Tabela& t = (*this)[QStringLiteral("ModalRodo")];
    t.Append();
    QMap<QString, QString> v;
    const Trodo& r = m.rodo;
    // The carrier's registration sits in the infANTT group from 3.00 on and directly under the
    // modal before that. The same value stands in for a vehicle whose owner has none.
    const QString rntrc = m.infMDFe.versao >= 3.0 ? r.infANTT.RNTRC : r.RNTRC;
    v["RNTRC"] = rntrc;
    v["CIOT"] = r.CIOT;
    const auto& tr = r.veicTracao;
    if (!tr.placa.isEmpty()) {
        v["placa"] = dm::FormatarPlaca(tr.placa) + QStringLiteral(" / ") + tr.UF;
        v["RENAVAM"] = tr.RENAVAM;
        v["RNTRCProp"] = tr.prop.RNTRC.trimmed().isEmpty() ? rntrc : tr.prop.RNTRC;
        v["CNPJCPFProp"] = tr.prop.CNPJCPF;
        for (int i = 0; i < tr.condutor.Count(); ++i) {
            v["CPF"] = comQuebra(v["CPF"], dm::FormatarCPF(tr.condutor[i]->CPF));
            v["xNome"] = comQuebra(v["xNome"], tr.condutor[i]->xNome);
        }
    }
    // Trailers go into the tractor's fields with the break placed before each value, since the
    // tractor's line has no break after it. One tractor and two trailers give three lines in each
    // of the four fields, so line n describes the same vehicle in all of them.
    for (int i = 0; i < r.veicReboque.Count(); ++i) {
        const auto& rb = *r.veicReboque[i];
        v["placa"] += kCRLF + dm::FormatarPlaca(rb.placa) + QStringLiteral(" / ") + rb.UF;
        v["RENAVAM"] += kCRLF + rb.RENAVAM;
        v["RNTRCProp"] += kCRLF + (rb.prop.RNTRC.isEmpty() ? rntrc : rb.prop.RNTRC);
        v["CNPJCPFProp"] += kCRLF + rb.prop.CNPJCPF;
    }
    // Toll vouchers come from the group directly under the modal when it has entries, otherwise
    // from infANTT. The two are never mixed, and the voucher value is filled only in the second
    // case.
    const auto& vale = r.valePed.disp.Count() > 0 ? r.valePed : r.infANTT.valePed;
    const bool comValor = r.valePed.disp.Count() == 0;
    for (int i = 0; i < vale.disp.Count(); ++i) {
        const auto& d = *vale.disp[i];
        v["CNPJForn"] = comQuebra(v["CNPJForn"], dm::FormatarCNPJ(d.CNPJForn));
        v["CNPJPg"] = comQuebra(v["CNPJPg"], dm::FormatarCNPJ(d.CNPJPg));
        v["nCompra"] = comQuebra(v["nCompra"], d.nCompra);
        if (comValor)
            v["vValePed"] =
                comQuebra(v["vValePed"], DFeFormatarMascara(d.vValePed, QStringLiteral("#,#0.00")));
    }
    for (int i = 0; i < r.infANTT.infCIOT.Count(); ++i) {
        v["infCIOT_CIOT"] = comQuebra(v["infCIOT_CIOT"], r.infANTT.infCIOT[i]->CIOT);
        v["infCIOT_CNPJCPF"] =
            comQuebra(v["infCIOT_CNPJCPF"], dm::FormatarCNPJouCPF(r.infANTT.infCIOT[i]->CNPJCPF));
    }
    v["codAgPorto"] = r.codAgPorto;
    // Written in key order, which does not matter because each field is found by name.
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        t.FieldByName(it.key()).SetAsString(it.value());
}

// AppendRecord takes its values by position, so each list here must follow the field order of its
// dataset in the catalogue. Here and in the other loaders, moving a field there means moving the
// value too.
void TRUVeMDFeDAMDFEDados::carregaOutrosModais(const TMDFe& m) {
    switch (m.Ide.modal) {
    case TModalMDFe::moAereo: {
        const auto& a = m.aereo;
        (*this)[QStringLiteral("ModalAereo")].AppendRecord(
            {a.nac, a.matr, a.nVoo, a.cAerEmb, a.cAerDes, a.dVoo});
        break;
    }
    case TModalMDFe::moAquaviario: {
        const auto& a = m.aquav;
        (*this)[QStringLiteral("ModalAqua")].AppendRecord(
            {dm::FormatarCNPJ(a.CNPJAgeNav), a.tpEmb, a.cEmbar, a.xEmbar, a.nViagem, a.cPrtEmb, a.cPrtDest});
        break;
    }
    case TModalMDFe::moFerroviario: {
        const auto& f = m.ferrov;
        (*this)[QStringLiteral("ModalFerrov")].AppendRecord({f.xPref, f.dhTrem, f.xOri, f.xDest, f.qVag});
        Tabela& vag = (*this)[QStringLiteral("ModalFerrovVagoes")];
        for (int i = 0; i < f.vag.Count(); ++i)
            vag.AppendRecord({f.vag[i]->serie, f.vag[i]->nVag, f.vag[i]->nSeq, f.vag[i]->TU});
        break;
    }
    // Road manifests are sent to carregaRodo by the caller; the empty case keeps the switch
    // complete for that modal.
    case TModalMDFe::moRodoviario:
        break;
    }
}

void TRUVeMDFeDAMDFEDados::carregaAquaviario(const TMDFe& m) {
    const auto& a = m.aquav;
    for (int i = 0; i < a.infTermCarreg.Count(); ++i)
        (*this)[QStringLiteral("TermCarrega")].AppendRecord(
            {a.infTermCarreg[i]->cTermCarreg, a.infTermCarreg[i]->xTermCarreg});
    for (int i = 0; i < a.infTermDescarreg.Count(); ++i)
        (*this)[QStringLiteral("TermDescarrega")].AppendRecord(
            {a.infTermDescarreg[i]->cTermDescarreg, a.infTermDescarreg[i]->xTermDescarreg});
    for (int i = 0; i < a.infEmbComb.Count(); ++i)
        (*this)[QStringLiteral("EmbarcaComboio")].AppendRecord({a.infEmbComb[i]->cEmbComb});
    // Indexed by the enumerator's ordinal, so the order of the texts must match the enum: ordinal
    // 0 gives "1 - Container". An ordinal outside the list yields an empty text through value()
    // rather than an invalid access.
    static const QStringList cargas = {QStringLiteral("1 - Container"), QStringLiteral("2 - Carreta"),
                                       QStringLiteral("3 - Pallet"), QStringLiteral("4 - Outros")};
    for (int i = 0; i < a.infUnidCargaVazia.Count(); ++i)
        (*this)[QStringLiteral("InfUnidCargaVazia")].AppendRecord(
            {a.infUnidCargaVazia[i]->idUnidCargaVazia,
             cargas.value(int(a.infUnidCargaVazia[i]->tpUnidCargaVazia))});
    for (int i = 0; i < a.infUnidTranspVazia.Count(); ++i) {
        const TUnidTransp tp = a.infUnidTranspVazia[i]->tpUnidTranspVazia;
        // Only the two road unit types have a text; any other type still gets its row, with an
        // empty description.
        const QString texto = tp == TUnidTransp::utRodoTracao    ? QStringLiteral("1 - Caminhão")
                              : tp == TUnidTransp::utRodoReboque ? QStringLiteral("2 - Carreta")
                                                                 : QString();
        (*this)[QStringLiteral("InfUnidTranspVazia")].AppendRecord(
            {a.infUnidTranspVazia[i]->idUnidTranspVazia, texto});
    }
}

void TRUVeMDFeDAMDFEDados::carregaVersao3(const TMDFe& m) {
    Tabela& seg = (*this)[QStringLiteral("Seg")];
    for (int i = 0; i < m.seg.Count(); ++i) {
        const auto& s = *m.seg[i];
        // All endorsement numbers of one policy share a single field, one per line and with no
        // break after the last, so each policy stays one row.
        QStringList aver;
        for (int k = 0; k < s.aver.Count(); ++k)
            aver << s.aver[k]->nAver;
        seg.AppendRecord({codigo(s.respSeg), RspSegMDFeToStrText(s.respSeg), dm::FormatarCNPJouCPF(s.CNPJCPF),
                          s.xSeg, dm::FormatarCNPJ(s.CNPJ), s.nApol, aver.join(kCRLF)});
    }
    Tabela& contr = (*this)[QStringLiteral("Contratantes")];
    const auto& cs = m.rodo.infANTT.infContratante;
    for (int i = 0; i < cs.Count(); ++i)
        contr.AppendRecord({cs[i]->CNPJCPF.size() == 11 ? dm::FormatarCPF(cs[i]->CNPJCPF)
                                                        : dm::FormatarCNPJ(cs[i]->CNPJCPF)});
    Tabela& peri = (*this)[QStringLiteral("Peri")];
    // Generic in the list type so that CT-e and NF-e goods go through the same code. Adds one row
    // per product, repeating the document's key; a document without dangerous goods adds none. The
    // key is stored as it came, unlike the formatted one in Documentos.
    auto perigosos = [&](const QString& chave, const auto& lista) {
        for (int k = 0; k < lista.Count(); ++k) {
            const auto& p = *lista[k];
            peri.AppendRecord({chave, p.nONU, p.xNomeAE, p.xClaRisco, p.grEmb, p.qTotProd, p.qVolTipo});
        }
    };
    const auto& muns = m.infDoc.infMunDescarga;
    for (int i = 0; i < muns.Count(); ++i) {
        for (int k = 0; k < muns[i]->infCTe.Count(); ++k)
            perigosos(muns[i]->infCTe[k]->chCTe, muns[i]->infCTe[k]->peri);
        for (int k = 0; k < muns[i]->infNFe.Count(); ++k)
            perigosos(muns[i]->infNFe[k]->chNFe, muns[i]->infNFe[k]->peri);
    }
}

// Independent of CarregaDados: it neither needs nor changes the loaded manifest.
void TRUVeMDFeDAMDFEDados::CarregaDadosEventos(const RUVeEventoMDFe::TEventoMDFe& AEvento) {
    Tabela& t = (*this)[QStringLiteral("Eventos")];
    // Cleared here because LimpaDados leaves this table alone; without it, a second call would add
    // its events to the earlier ones.
    t.EmptyDataSet();
    FHomologacao = false;
    for (int i = 0; i < AEvento.Evento.Count(); ++i) {
        const auto& item = *AEvento.Evento[i];
        const auto& e = item.InfEvento;
        const auto& ret = item.RetInfEvento;
        const QString chave = onlyDigits(e.chMDFe);
        // Accumulates over the request: a single event from the test environment turns the flag on
        // for the whole printout, and later production events do not clear it. The reset before
        // the loop keeps an earlier request from leaking in.
        FHomologacao = FHomologacao || e.tpAmb == TRUVeTipoAmbiente::taHomologacao;
        // Has to come before the assignments below, which complete the record that this call
        // leaves current.
        talvex::dfe::impressao::registroDoEvento(t, e, ret, chave, dm::FormatarChave(chave));
        auto set = [&](const char* campo, const QVariant& v) {
            t.FieldByName(QLatin1String(campo)).SetValue(v);
        };
        set("xJust", e.detEvento.xJust.toUtf8());
        set("xNome", e.detEvento.xNome);
        // Leaves the field unset for events that carry no driver CPF, instead of formatting an
        // empty number.
        if (!e.detEvento.CPF.isEmpty())
            set("CPF", dm::FormatarCPF(e.detEvento.CPF));
        set("nProtEvento", e.detEvento.nProt);
        set("dtEnc", e.detEvento.dtEnc);
        set("cUf", e.detEvento.cUF);
        set("cMun", e.detEvento.cMun);
    }
}
