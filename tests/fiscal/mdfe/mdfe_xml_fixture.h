/*
 * Builds sample manifests in memory, turns them into XML and checks the result with outside tools.
 * A builder takes a fresh manifest, calls base for the common groups, then adds what its transport
 * mode needs; escrever passes it through the writer, and the bytes can be compared with golden or
 * given to valida and verificaAssinatura, which both run a command-line tool through executar.
 * Keys, dates and random codes come from fixed constants, so the output is repeatable. A changed
 * value in base therefore alters the expected bytes of every manifest built on it.
 */
#pragma once

// Manifests of the golden files in tests/fixtures/mdfe, built in code: each written with the writer must give
// its golden file byte for byte. Values are valid for the published schemas (check digits included), so the
// files validate.

#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "test_paths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace mdfe_xml {

using namespace RUVeMDFe;

// Shared by base, as the time of issue, and by chave, as the date inside the keys. Moving it to
// another month changes the year and month digits, here 2403, and with them the check digit of all
// keys.
inline const QDateTime emissao(QDate(2024, 3, 15), QTime(10, 30, 45));

// The code 10203040 + numero is the same sum that base stores in cMDF, so chave(58, 101) is the
// key of the manifest numbered 101, with code 10203141. The default CNPJ is the issuer's in base;
// all three must change together.
inline QString chave(int modelo, int numero, const QString& cnpj = QStringLiteral("06157250000116")) {
    return RUVeDFeUtil::GerarChaveAcesso(35, emissao.date(), cnpj, 1, numero, 1, 10203040 + numero, modelo);
}

// An independent tool's verdict on a document; empty when it accepts.
inline QString executar(const QString& programa, const QStringList& args, const QByteArray& xml) {
    // Declared first and so destroyed last: the folder with the document outlives the process that
    // reads it, on every return path.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("doc.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("arquivo temporário");
    f.write(xml);
    // Closing flushes the buffered bytes; without it the tool could read a truncated document.
    f.close();
    QProcess p;
    // The tools report problems on standard error. Merged into standard output, that text is what
    // readAll returns below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, QStringList(args) << f.fileName());
    // False covers a tool that could not be started as well as one still running after 30 seconds,
    // so a machine without the tool gets this message too.
    if (!p.waitForFinished(30000))
        return programa + QStringLiteral(" não terminou");
    // Output from an accepted document is dropped: xmllint prints a line even when the file
    // validates, and passing it on would look like a rejection.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString()
                                                                       : QString::fromUtf8(p.readAll());
}

// xmllint against a schema of the shipped package.
inline std::string valida(const QByteArray& xml, const QString& esquema) {
    // With --noout the document is not echoed, so a rejection carries the schema errors alone. The
    // argument esquema is a bare file name inside the package folder.
    return executar(QStringLiteral("xmllint"),
                    {QStringLiteral("--noout"), QStringLiteral("--schema"),
                     talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03/") + esquema)},
                    xml)
        .toStdString();
}

// xmlsec1 on the signature of the element named, by its Id.
inline QString verificaAssinatura(const QByteArray& xml, const char* elemento) {
    // No DTD declares which attribute is an identifier, so the signature's reference to "#..."
    // would not resolve unless xmlsec1 is told that Id on this element is one. With --insecure the
    // certificate chain is not checked; the verdict covers the digest and the signature value.
    return executar(QStringLiteral("xmlsec1"),
                    {QStringLiteral("--verify"), QStringLiteral("--insecure"), QStringLiteral("--id-attr:Id"),
                     QString::fromLatin1(elemento)},
                    xml);
}

// A fixture that cannot be opened comes back as an empty array, which shows in a comparison as a
// mismatch rather than as an error about the file.
inline QByteArray golden(const QString& nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("mdfe/") + nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The writer as the component sets it up: the state's legal offset, the technician's code.
inline QByteArray escrever(TMDFe& m, TMDFeXmlWriter* saida = nullptr,
                           const std::function<void(TMDFeXmlWriterOptions&)>& opcoes = nullptr) {
    // The writer works on the caller's manifest, not on a copy made here, and lives only for this
    // call; what the caller needs must be taken out before the return.
    TMDFeXmlWriter w(m);
    // The callback runs before the time zone and CSRT values are set, so it can change the
    // writer's options but not those three settings.
    if (opcoes)
        opcoes(w.Opcoes());
    w.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    w.IdCSRT = 1;
    w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    w.GerarXml();
    // Only the list of alerts is carried over. The caller's writer has generated nothing, so its
    // document is not the one returned here.
    if (saida)
        saida->ListaDeAlertas() = w.ListaDeAlertas();
    return w.Document().Xml();
}

// Expects a fresh manifest. New appends, so a second call on the same object would leave two
// loading and two unloading municipalities.
inline void base(TMDFe& m, TTpEmitenteMDFe tpEmit, TModalMDFe modal, int nMDF) {
    // Layout 3.00 is the default for the builders; rodoviario100 replaces it after calling base.
    m.infMDFe.versao = 3.00;
    TIde& i = m.Ide;
    i.cUF = 35;
    i.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    i.tpEmit = tpEmit;
    i.modelo = QStringLiteral("58");
    i.serie = 1;
    i.nMDF = nMDF;
    // Must stay the same sum as in chave, for example 10203040 + 101 = 10203141, or the key
    // written from these fields would differ from the one the protocol and QR code carry.
    i.cMDF = 10203040 + nMDF;
    i.modal = modal;
    i.dhEmi = emissao;
    i.tpEmis = TRUVeTipoEmissao::teNormal;
    i.procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    i.verProc = QStringLiteral("Talvex 1.0");
    // The states agree with the municipality codes below, whose first two digits are the state:
    // 3550308 for SP and 4106902 for PR.
    i.UFIni = QStringLiteral("SP");
    i.UFFim = QStringLiteral("PR");
    TinfMunCarregaCollectionItem* c = i.infMunCarrega.New();
    c->cMunCarrega = 3550308;
    c->xMunCarrega = QStringLiteral("SAO PAULO");
    m.Emit.CNPJCPF = QStringLiteral("06157250000116");
    m.Emit.IE = QStringLiteral("111222333444");
    m.Emit.xNome = QStringLiteral("TRANSPORTES EXEMPLO LTDA");
    TenderEmit& e = m.Emit.enderEmit;
    e.xLgr = QStringLiteral("RUA DAS FLORES");
    e.nro = QStringLiteral("100");
    e.xBairro = QStringLiteral("CENTRO");
    e.cMun = 3550308;
    e.xMun = QStringLiteral("SAO PAULO");
    // The postcode is held as a number, so 01001000 has lost its leading zero here.
    e.CEP = 1001000;
    e.UF = QStringLiteral("SP");
    // This is the item that the other builders reach as infMunDescarga[0]; it has to exist before
    // they add documents.
    TinfMunDescargaCollectionItem* d = m.infDoc.infMunDescarga.New();
    d->cMunDescarga = 4106902;
    d->xMunDescarga = QStringLiteral("CURITIBA");
    // Both totals have a fraction that binary floating point holds exactly, so the digits written
    // do not hinge on rounding.
    m.tot.vCarga = 15000.5;
    m.tot.cUnid = TUnidMed::uKG;
    m.tot.qCarga = 12500.125;
}

// The mark keeps identifiers apart: "ABCU" gives unit ABCU1234567, seals ABCUL1 and ABCULC1, and
// load unit ABCUUC1. CT-e, NF-e and carried MDF-e all pass their lists here, so those lists must
// share this collection type.
inline void unidade(TinfUnidTranspCTeCollection& l, const QString& marca) {
    TinfUnidTranspCollectionItem* u = l.New();
    u->tpUnidTransp = TUnidTransp::utRodoReboque;
    u->idUnidTransp = marca + QStringLiteral("1234567");
    u->lacUnidTransp.New()->nLacre = marca + QStringLiteral("L1");
    TinfUnidCargaCollectionItem* c = u->infUnidCarga.New();
    c->tpUnidCarga = TUnidCarga::ucPallet;
    c->idUnidCarga = marca + QStringLiteral("UC1");
    c->lacUnidCarga.New()->nLacre = marca + QStringLiteral("LC1");
    c->qtdRat = 2.25;
    // Differs from the 2.25 of the load unit inside, so a quantity written at the wrong level
    // shows in the golden comparison.
    u->qtdRat = 1.5;
}

// A carrier's road manifest with every road group, signed by the test certificate and authorised.
inline void rodoviarioCompleto(TMDFe& m) {
    // The number 101 is repeated in the QR code and protocol at the end of this method; changing
    // it here means changing it there.
    base(m, TTpEmitenteMDFe::teTransportadora, TModalMDFe::moRodoviario, 101);
    TIde& i = m.Ide;
    i.tpTransp = TTransportadorMDFe::ttETC;
    i.infPercurso.New()->UFPer = QStringLiteral("SP");
    i.dhIniViagem = QDateTime(QDate(2024, 3, 16), QTime(6, 15));
    i.indCanalVerde = TIndicador::tiSim;
    m.Emit.xFant = QStringLiteral("EXEMPLO");
    m.Emit.enderEmit.xCpl = QStringLiteral("GALPAO 2");
    m.Emit.enderEmit.fone = QStringLiteral("1133334444");
    m.Emit.enderEmit.email = QStringLiteral("fiscal@exemplo.com.br");

    Trodo& r = m.rodo;
    TinfANTT& a = r.infANTT;
    a.RNTRC = QStringLiteral("12345678");
    TinfCIOTCollectionItem* ciot = a.infCIOT.New();
    ciot->CIOT = QStringLiteral("123456789012");
    ciot->CNPJCPF = QStringLiteral("11222333000181");
    TdispCollectionItem* d1 = a.valePed.disp.New();
    d1->CNPJForn = QStringLiteral("11222333000181");
    d1->CNPJPg = QStringLiteral("06157250000116");
    d1->nCompra = QStringLiteral("777");
    d1->vValePed = 45.9;
    d1->tpValePed = TtpValePed::tvpTAG;
    // The second voucher leaves out the purchase number and the type, and its payer is a person:
    // CNPJPg holds an 11-digit CPF. The pair covers both the full and the sparse form.
    TdispCollectionItem* d2 = a.valePed.disp.New();
    d2->CNPJForn = QStringLiteral("11222333000181");
    d2->CNPJPg = QStringLiteral("12345678909");
    d2->vValePed = 12;
    a.valePed.categCombVeic = TcategCombVeic::tcVeicCom5Eixos;
    TinfContratanteCollectionItem* ct = a.infContratante.New();
    ct->xNome = QStringLiteral("CONTRATANTE SA");
    ct->CNPJCPF = QStringLiteral("11222333000181");
    ct->infContrato.NroContrato = QStringLiteral("C-2024-1");
    ct->infContrato.vContratoGlobal = 150000.5;
    // This contractor has a CPF and no contract, next to the company above that has both a CNPJ
    // and a contract.
    TinfContratanteCollectionItem* pessoa = a.infContratante.New();
    pessoa->xNome = QStringLiteral("CONTRATANTE PESSOA");
    pessoa->CNPJCPF = QStringLiteral("90483926086");
    // Three payers cover the variants. The first pays by instalments with an advance, high
    // performance and PIX; the second is a person paying by instalments through a payment
    // institution; the third pays at once into a bank branch.
    for (int k = 0; k < 3; ++k) {
        TinfPagCollectionItem* p = a.infPag.New();
        p->xNome = QStringLiteral("PAGADOR %1").arg(k + 1);
        p->CNPJCPF = k == 1 ? QStringLiteral("12345678909") : QStringLiteral("11222333000181");
        TCompCollectionItem* comp = p->Comp.New();
        comp->tpComp = TComp::tcFrete;
        comp->vComp = 1000;
        TCompCollectionItem* outro = p->Comp.New();
        outro->tpComp = TComp::tcOutros;
        outro->vComp = 234.56;
        outro->xComp = QStringLiteral("SEGURO DA CARGA");
        // Equals the sum of the two components, 1000 + 234.56. For the first payer it also equals
        // the advance plus the instalments: 100 + 2 x 567.28 = 1234.56.
        p->vContrato = 1234.56;
        p->indAltoDesemp = k == 0 ? TIndicador::tiSim : TIndicador::tiNao;
        p->indPag = k == 2 ? TIndPag::ipVista : TIndPag::ipPrazo;
        p->vAdiant = k == 0 ? 100 : 0;
        p->indAntecipaAdiant = k == 0 ? TIndicador::tiSim : TIndicador::tiNao;
        // Instalments and the anticipation type go only with payment by term; the third payer has
        // an empty list and keeps the default taNenhum.
        if (p->indPag == TIndPag::ipPrazo) {
            for (int n = 1; n <= 2; ++n) {
                TInfPrazoCollectionItem* prazo = p->infPrazo.New();
                prazo->nParcela = n;
                // The first instalment falls on 15 April and the second on 15 May. Midnight is a
                // filler, as only the day matters for a due date.
                prazo->dVenc = QDateTime(QDate(2024, 4, 15).addMonths(n - 1), QTime(0, 0));
                prazo->vParcela = 567.28;
            }
            p->tpAntecip = TtpAntecip::taPermiteAntecipar;
        }
        // Each payer fills just one of the three ways to be paid; the bank code and the branch
        // belong together as one way.
        if (k == 0)
            p->infBanc.PIX = QStringLiteral("pix@exemplo.com.br");
        else if (k == 1)
            p->infBanc.CNPJIPEF = QStringLiteral("33000167000101");
        else {
            p->infBanc.codBanco = QStringLiteral("001");
            p->infBanc.codAgencia = QStringLiteral("1234");
        }
    }
    TveicTracao& v = r.veicTracao;
    v.cInt = QStringLiteral("V1");
    v.placa = QStringLiteral("ABC1D23");
    v.RENAVAM = QStringLiteral("12345678901");
    v.tara = 8000;
    v.capKG = 25000;
    v.capM3 = 90;
    v.prop.CNPJCPF = QStringLiteral("11222333000181");
    v.prop.RNTRC = QStringLiteral("87654321");
    v.prop.xNome = QStringLiteral("DONO DO VEICULO");
    v.prop.IE = QStringLiteral("ISENTO");
    v.prop.UF = QStringLiteral("MG");
    v.prop.tpProp = TtpProp::tpTACIndependente;
    // Only the first pair spells out its type; the braces of the second convert to it, which is
    // why the loop compiles with one std::pair.
    for (const auto& [nome, cpf] :
         {std::pair{"JOSE DA SILVA", "12345678909"}, {"MARIA SOUZA", "90483926086"}}) {
        TcondutorCollectionItem* mot = v.condutor.New();
        mot->xNome = QString::fromLatin1(nome);
        mot->CPF = QString::fromLatin1(cpf);
    }
    v.tpRod = TTipoRodado::trCavaloMecanico;
    v.tpCar = TTipoCarroceria::tcFechada;
    v.UF = QStringLiteral("SP");
    // The first trailer has an owner, the second the optional code, RENAVAM and volume, and the
    // third neither, so optional groups are seen both present and absent in one list. Plates run
    // from XYZ9A80 to XYZ9A82.
    for (int k = 0; k < 3; ++k) {
        TveicReboqueCollectionItem* reb = r.veicReboque.New();
        reb->placa = QStringLiteral("XYZ9A8%1").arg(k);
        reb->tara = 5000;
        reb->capKG = 30000;
        reb->tpCar = TTipoCarroceria::tcGraneleira;
        reb->UF = QStringLiteral("PR");
        if (k == 1) {
            reb->cInt = QStringLiteral("R2");
            reb->RENAVAM = QStringLiteral("98765432109");
            reb->capM3 = 75;
        }
        if (k == 0) {
            reb->prop.CNPJCPF = QStringLiteral("12345678909");
            reb->prop.RNTRC = QStringLiteral("11223344");
            reb->prop.xNome = QStringLiteral("DONO DO REBOQUE");
            reb->prop.IE = QStringLiteral("9012345678");
            reb->prop.UF = QStringLiteral("PR");
            reb->prop.tpProp = TtpProp::tpOutros;
        }
    }
    r.codAgPorto = QStringLiteral("AG1");
    r.lacRodo.New()->nLacre = QStringLiteral("LR-1");
    r.lacRodo.New()->nLacre = QStringLiteral("LR-2");

    // The document goes under the municipality that base created, not under a new one.
    TinfCTeCollectionItem* cte = m.infDoc.infMunDescarga[0]->infCTe.New();
    cte->chCTe = chave(57, 5001);
    cte->SegCodBarra = QStringLiteral("123456789012345678901234567890123456");
    cte->indReentrega = QStringLiteral("1");
    unidade(cte->infUnidTransp, QStringLiteral("ABCU"));
    TPeriCollectionItem* p = cte->peri.New();
    p->nONU = QStringLiteral("1203");
    p->xNomeAE = QStringLiteral("GASOLINA");
    p->xClaRisco = QStringLiteral("3");
    p->grEmb = QStringLiteral("II");
    p->qTotProd = QStringLiteral("100 L");
    p->qVolTipo = QStringLiteral("5 TAMBORES");

    // With the service taker responsible, the party is identified by CNPJCPF. The builders that
    // use rsEmitente leave that field empty.
    TSegCollectionItem* s = m.seg.New();
    s->respSeg = TRspSegMDFe::rsTomadorServico;
    s->CNPJCPF = QStringLiteral("11222333000181");
    s->xSeg = QStringLiteral("SEGURADORA EXEMPLO");
    s->CNPJ = QStringLiteral("33000167000101");
    s->nApol = QStringLiteral("AP-1");
    s->aver.New()->nAver = QStringLiteral("AV-1");
    s->aver.New()->nAver = QStringLiteral("AV-2");
    m.prodPred.tpCarga = TCarga::tcPerigosaGranelLiquido;
    m.prodPred.xProd = QStringLiteral("GASOLINA C");
    m.prodPred.cEAN = QStringLiteral("7891234567895");
    m.prodPred.NCM = QStringLiteral("27101259");
    // The two places use the two ways to give a location: a postcode for loading, coordinates for
    // unloading.
    m.prodPred.infLocalCarrega.CEP = 1001000;
    m.prodPred.infLocalDescarrega.latitude = -25.4284;
    m.prodPred.infLocalDescarrega.longitude = -49.2733;
    // Typed in by hand, not counted from the list, so another CT-e above needs this number raised
    // as well.
    m.tot.qCTe = 1;
    m.lacres.New()->nLacre = QStringLiteral("LAC-1");
    m.autXML.New()->CNPJCPF = QStringLiteral("11222333000181");
    m.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
    m.infAdic.infAdFisco = QStringLiteral("INFORMACAO AO FISCO");
    // The ampersand and the angle bracket cannot stand raw in XML text, so this value exercises
    // the writer's escaping.
    m.infAdic.infCpl = QStringLiteral("ENTREGA & COLETA <AGENDADAS>");
    m.infRespTec.CNPJ = QStringLiteral("06157250000116");
    m.infRespTec.xContato = QStringLiteral("SUPORTE TALVEX");
    m.infRespTec.email = QStringLiteral("suporte@exemplo.com.br");
    m.infRespTec.fone = QStringLiteral("4133335555");
    // The key must be this manifest's own, and tpAmb=2 stands for homologation, in step with
    // Ide.tpAmb. The ampersand before it also needs escaping in the XML.
    m.infMDFeSupl.qrCodMDFe = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") +
                              chave(58, 101) + QStringLiteral("&tpAmb=2");
    // Filling the protocol makes the manifest an authorised one. Its environment and key repeat
    // the manifest's, and the receipt time is 17 seconds after the issue, 10:30:45 to 10:31:02.
    TProcDFe& prot = m.procMDFe();
    prot.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    prot.verAplic = QStringLiteral("RS20240301");
    prot.chDFe = chave(58, 101);
    prot.dhRecbto = QDateTime(QDate(2024, 3, 15), QTime(10, 31, 2));
    prot.nProt = QStringLiteral("935240000012345");
    prot.digVal = QStringLiteral("vFL68WETQ+mvj1aJAMDx+oVi928=");
    prot.cStat = 100;
    prot.xMotivo = QStringLiteral("Autorizado o uso do MDF-e");
}

// A manifest of one's own cargo, with NF-e.
inline void propriaNFe(TMDFe& m) {
    // Also the starting point of the simulator fixture, which then replaces number, code and
    // issuer and relies on the rest being ready to send.
    base(m, TTpEmitenteMDFe::teTranspCargaPropria, TModalMDFe::moRodoviario, 102);
    m.rodo.veicTracao.placa = QStringLiteral("DEF4G56");
    m.rodo.veicTracao.tara = 3000;
    m.rodo.veicTracao.tpRod = TTipoRodado::trToco;
    m.rodo.veicTracao.tpCar = TTipoCarroceria::tcAberta;
    TcondutorCollectionItem* mot = m.rodo.veicTracao.condutor.New();
    mot->xNome = QStringLiteral("JOSE DA SILVA");
    mot->CPF = QStringLiteral("12345678909");
    TinfMunDescargaCollectionItem* d = m.infDoc.infMunDescarga[0];
    // Keys are for notes 7001 and 7002. The first has the barcode and redelivery mark, the second
    // the transport unit, so each optional part appears without the other.
    for (int n = 1; n <= 2; ++n) {
        TinfNFeCollectionItem* nfe = d->infNFe.New();
        nfe->chNFe = chave(55, 7000 + n);
        if (n == 1) {
            nfe->SegCodBarra = QStringLiteral("987654321098765432109876543210987654");
            nfe->indReentrega = QStringLiteral("1");
        }
        if (n == 2)
            unidade(nfe->infUnidTransp, QStringLiteral("NFEU"));
    }
    TSegCollectionItem* s = m.seg.New();
    s->respSeg = TRspSegMDFe::rsTomadorServico;
    s->CNPJCPF = QStringLiteral("90483926086");
    s->nApol = QStringLiteral("AP-9");
    m.prodPred.tpCarga = TCarga::tcCargaGeral;
    m.prodPred.xProd = QStringLiteral("MOVEIS");
    // Matches the two notes made by the loop and has to follow its upper bound.
    m.tot.qNFe = 2;
}

inline void aereo(TMDFe& m) {
    // CT-e numbers follow the manifest's: 5003 goes with 103, 5004 with 104 and so on, which keeps
    // the document keys different between the builders.
    base(m, TTpEmitenteMDFe::teTransportadora, TModalMDFe::moAereo, 103);
    m.aereo.nac = QStringLiteral("PR");
    m.aereo.matr = QStringLiteral("ABCD");
    m.aereo.nVoo = QStringLiteral("AB1234");
    m.aereo.cAerEmb = QStringLiteral("SBGR");
    m.aereo.cAerDes = QStringLiteral("SBCT");
    m.aereo.dVoo = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    TinfCTeCollectionItem* cte = m.infDoc.infMunDescarga[0]->infCTe.New();
    cte->chCTe = chave(57, 5003);
    // Part 4 of a total of 10. Both default to 0, the state in which the other CT-e are left.
    cte->infEntregaParcial.qtdTotal = 10;
    cte->infEntregaParcial.qtdParcial = 4;
    // The partial-service mark comes with the list of NF-e it applies to, here a single note,
    // 7003.
    cte->indPrestacaoParcial = TIndicadorEx::tieSim;
    cte->infNFePrestParcial.New()->chNFe = chave(55, 7003);
    TSegCollectionItem* s = m.seg.New();
    s->respSeg = TRspSegMDFe::rsEmitente;
    s->xSeg = QStringLiteral("SEGURADORA AEREA");
    s->CNPJ = QStringLiteral("33000167000101");
    m.tot.qCTe = 1;
}

inline void aquaviario(TMDFe& m) {
    // The one builder that lists two kinds of document under the same municipality, a CT-e and a
    // carried MDF-e, so both totals at the end are set.
    base(m, TTpEmitenteMDFe::teTransportadora, TModalMDFe::moAquaviario, 104);
    Taquav& a = m.aquav;
    a.irin = QStringLiteral("IRIN123");
    a.tpEmb = QStringLiteral("01");
    a.cEmbar = QStringLiteral("E1");
    a.xEmbar = QStringLiteral("BALSA GRANDE");
    a.nViagem = QStringLiteral("77");
    a.cPrtEmb = QStringLiteral("BRSSZ");
    a.cPrtDest = QStringLiteral("BRPNG");
    a.prtTrans = QStringLiteral("BRRIG");
    a.tpNav = TTipoNavegacao::tnCabotagem;
    TinfTermCarregCollectionItem* tc = a.infTermCarreg.New();
    tc->cTermCarreg = QStringLiteral("T1");
    tc->xTermCarreg = QStringLiteral("TERMINAL 1");
    TinfTermDescarregCollectionItem* td = a.infTermDescarreg.New();
    td->cTermDescarreg = QStringLiteral("T2");
    td->xTermDescarreg = QStringLiteral("TERMINAL 2");
    TinfEmbCombCollectionItem* ec = a.infEmbComb.New();
    ec->cEmbComb = QStringLiteral("EC1");
    ec->xBalsa = QStringLiteral("B1");
    // Empty units stand directly under the waterway group, with identifier and type only; they are
    // not tied to a document as those from unidade are.
    TinfUnidCargaVaziaCollectionItem* ucv = a.infUnidCargaVazia.New();
    ucv->idUnidCargaVazia = QStringLiteral("UCV1");
    ucv->tpUnidCargaVazia = TUnidCarga::ucULD;
    TinfUnidTranspVaziaCollectionItem* utv = a.infUnidTranspVazia.New();
    utv->idUnidTranspVazia = QStringLiteral("UTV1");
    utv->tpUnidTranspVazia = TUnidTransp::utRodoReboque;
    a.MMSI = QStringLiteral("123456789");
    TinfMunDescargaCollectionItem* d = m.infDoc.infMunDescarga[0];
    d->infCTe.New()->chCTe = chave(57, 5004);
    TinfMDFeTranspCollectionItem* md = d->infMDFeTransp.New();
    // The third argument replaces the issuer's CNPJ, so the carried manifest belongs to another
    // company and its key cannot be mistaken for this manifest's own.
    md->chMDFe = chave(58, 9004, QStringLiteral("11222333000181"));
    md->indReentrega = QStringLiteral("1");
    unidade(md->infUnidTransp, QStringLiteral("MDFU"));
    TSegCollectionItem* s = m.seg.New();
    s->respSeg = TRspSegMDFe::rsEmitente;
    s->xSeg = QStringLiteral("SEGURADORA MARITIMA");
    s->CNPJ = QStringLiteral("33000167000101");
    m.tot.qCTe = 1;
    m.tot.qMDFe = 1;
}

inline void ferroviario(TMDFe& m) {
    base(m, TTpEmitenteMDFe::teTransportadora, TModalMDFe::moFerroviario, 105);
    Tferrov& f = m.ferrov;
    f.xPref = QStringLiteral("A12");
    f.dhTrem = QDateTime(QDate(2024, 3, 18), QTime(22, 5, 10));
    f.xOri = QStringLiteral("SPO");
    f.xDest = QStringLiteral("CWB");
    // Must equal the number of wagons the loop below adds.
    f.qVag = 2;
    for (int k = 1; k <= 2; ++k) {
        TvagCollectionItem* v = f.vag.New();
        v->pesoBC = 60.5;
        v->pesoR = 58.25;
        v->tpVag = QStringLiteral("HFE");
        v->serie = QStringLiteral("ABC");
        // Gives wagons 1234561 and 1234562 with sequence 1 and 2, so a swapped order is visible in
        // the output.
        v->nVag = 1234560 + k;
        v->nSeq = k;
        v->TU = 12.5;
    }
    m.infDoc.infMunDescarga[0]->infCTe.New()->chCTe = chave(57, 5005);
    TSegCollectionItem* s = m.seg.New();
    s->respSeg = TRspSegMDFe::rsEmitente;
    s->xSeg = QStringLiteral("SEGURADORA FERROVIARIA");
    s->CNPJ = QStringLiteral("33000167000101");
    m.tot.qCTe = 1;
}

// A road manifest of the 1.00 layout: RNTRC and CIOT under rodo, toll vouchers after the trailers, paper
// documents.
inline void rodoviario100(TMDFe& m) {
    base(m, TTpEmitenteMDFe::teTransportadora, TModalMDFe::moRodoviario, 106);
    // Has to come after base, which would set the version back to 3.00.
    m.infMDFe.versao = 1.00;
    Trodo& r = m.rodo;
    r.RNTRC = QStringLiteral("12345678");
    r.CIOT = QStringLiteral("123456789012");
    r.veicTracao.placa = QStringLiteral("ABC1234");
    r.veicTracao.tara = 8000;
    r.veicTracao.tpRod = TTipoRodado::trTruck;
    r.veicTracao.tpCar = TTipoCarroceria::tcFechada;
    TcondutorCollectionItem* mot = r.veicTracao.condutor.New();
    mot->xNome = QStringLiteral("JOSE DA SILVA");
    mot->CPF = QStringLiteral("12345678909");
    // The voucher hangs from rodo itself, whereas rodoviarioCompleto uses the list of the same
    // name under infANTT; a value put in the wrong one would miss this layout's place.
    TdispCollectionItem* d = r.valePed.disp.New();
    d->CNPJForn = QStringLiteral("11222333000181");
    d->CNPJPg = QStringLiteral("06157250000116");
    d->nCompra = QStringLiteral("555");
    TinfMunDescargaCollectionItem* mun = m.infDoc.infMunDescarga[0];
    mun->infCTe.New()->chCTe = chave(57, 5006);
    // A paper document has no access key, so number, series, subseries, date and value identify
    // it. It is counted in qCT, apart from the electronic one in qCTe.
    TinfCTCollectionItem* ct = mun->infCT.New();
    ct->nCT = QStringLiteral("321");
    ct->serie = 1;
    ct->subser = 2;
    ct->dEmi = QDateTime(QDate(2024, 3, 14), QTime(0, 0));
    ct->vCarga = 999.9;
    m.tot.qCTe = 1;
    m.tot.qCT = 1;
}

} // namespace mdfe_xml
