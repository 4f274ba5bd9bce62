// The SAT component's batch files and mail.

#include "components/ruve_mail.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_ini.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat.h"

using namespace talvex::sat;

namespace {

// The pieces of a batch between its tags, each ended by the document's closing tag.
QStringList pecasDoLote(const QString& texto, const QString& abre, const QString& fecha,
                        const QString& fimDoc) {
    // Without the opening tag there are no pieces at all; without the closing tag the content runs
    // to the end of the text.
    const qsizetype i = texto.indexOf(abre);
    if (i < 0)
        return {};
    // The search for the closing tag starts at the opening one, so an earlier stray closing tag
    // cannot give a negative length.
    const qsizetype f = texto.indexOf(fecha, i);
    QString miolo = texto.mid(i + abre.size(), f < 0 ? -1 : f - i - abre.size());
    QStringList pecas;
    // Each round cuts up to and including the first closing tag and goes on with the rest: two
    // documents with a line break between them give two trimmed pieces. Text after the last
    // closing tag is dropped.
    for (qsizetype p = miolo.indexOf(fimDoc); p >= 0; p = miolo.indexOf(fimDoc)) {
        pecas << miolo.left(p + fimDoc.size()).trimmed();
        miolo = miolo.mid(p + fimDoc.size()).trimmed();
    }
    return pecas;
}

} // namespace

bool TRUVeSAT::LerLoteCFe(const QString& AFileName, bool AGravarXml) {
    // Both lists are emptied before the file is read, so a false return leaves them empty and,
    // after a true one, index i of the filled list is piece i of the batch.
    FLoteCFe->Clear();
    FLoteCFeCanc->Clear();
    const QString texto = textoDeXml(lerArquivo(AFileName));
    const bool venda =
        texto.contains(QLatin1String("<LoteCFe>")) || texto.contains(QLatin1String("</LoteCFe>"));
    const QStringList pecas =
        venda ? pecasDoLote(texto, QStringLiteral("<LoteCFe>"), QStringLiteral("</LoteCFe>"),
                            QStringLiteral("</CFe>"))
              : pecasDoLote(texto, QStringLiteral("<LoteCFeCanc>"), QStringLiteral("</LoteCFeCanc>"),
                            QStringLiteral("</CFeCanc>"));
    // False means that the text has no tag of either batch kind. A batch with its tags but no
    // documents still returns true, with both lists empty.
    if (!venda && !texto.contains(QLatin1String("<LoteCFeCanc>")))
        return false;
    // Every piece is read before any file is written, so a bad piece leaves nothing behind.
    for (const QString& p : pecas) {
        if (venda)
            FLoteCFe->Add()->SetXMLString(p.toUtf8());
        else
            FLoteCFeCanc->Add()->SetXMLString(p.toUtf8());
    }
    if (!AGravarXml)
        return true;
    for (int i = 0; i < int(pecas.size()); ++i) {
        if (venda) {
            const TCFe& lido = *(*FLoteCFe)[i];
            // The name calculation is given only the folder, so the current document is first made
            // to carry the identity of the one being saved. This replaces whatever sale the
            // component held: after the loop it has just these fields of the last piece.
            FCFe->Clear();
            FCFe->Emit.CNPJ = lido.Emit.CNPJ;
            FCFe->ide.SetdEmi(lido.ide.dEmi());
            FCFe->ide.SethEmi(lido.ide.hEmi());
            FCFe->infCFe.ID = lido.infCFe.ID;
            // The piece is saved as it stood in the batch, not generated again from the fields
            // read.
            SalvarTexto(CalcCFeNomeArq(FConfigArquivos->PastaCFeVenda()), pecas[i].toUtf8());
        } else {
            const TCFeCanc& lido = *(*FLoteCFeCanc)[i];
            FCFeCanc->Clear();
            FCFeCanc->Emit.CNPJ = lido.Emit.CNPJ;
            FCFeCanc->ide.SetdEmi(lido.ide.dEmi());
            FCFeCanc->ide.SethEmi(lido.ide.hEmi());
            FCFeCanc->infCFe.ID = lido.infCFe.ID;
            // A cancellation also carries the key of the sale it cancels.
            FCFeCanc->infCFe.chCanc = lido.infCFe.chCanc;
            SalvarTexto(CalcCFeCancNomeArq(FConfigArquivos->PastaCFeCancelamento()), pecas[i].toUtf8());
        }
    }
    return true;
}

void TRUVeSAT::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos) {
    // The XML kept from reading or sending comes first; one is generated only when there is none.
    // The local must live through the call below, which gets its address.
    const QByteArray xml = FCFe->XMLOriginal().isEmpty() ? FCFe->GerarXML(false) : FCFe->XMLOriginal();
    EnviarEmail(sPara, sAssunto, QStringLiteral("AD") + FCFe->infCFe.ID + QStringLiteral(".xml"), sMensagem,
                sCC, Anexos, &xml);
}

void TRUVeSAT::EnviarEmail(const QString& sPara, const QString& sAssunto, const QString& NomeArq,
                           const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                           const QByteArray* StreamCFe) {
    if (!FMAIL)
        throw ERUVeSATErro(QStringLiteral("Componente RUVeMail não associado"));
    TRUVeMail& m = *FMAIL;
    IniciarMensagem(m, sPara, sAssunto, sMensagem);
    // Without a stream the mail goes with the Anexos alone, and NomeArq is not used.
    if (StreamCFe)
        m.AddAttachment(*StreamCFe, NomeArq);
    for (const QString& a : Anexos)
        m.AddAttachment(a);
    for (const QString& c : sCC)
        m.AddCC(c);
    m.Send();
}

QString TRUVeSAT::GerarCFeIni() {
    // The free function differs from this method only in the case of its first letter; with a
    // capital here the method would call itself.
    return gerarCFeIni(*FCFe);
}
