// Bradesco: return reading and the occurrence, remittance and motive tables.
#include "bankslip/banks/ruve_banco_bradesco.h"

#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_bradesco_retorno_registros.h"
#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Only converts the code to text and passes it to the text overload, which the using declaration
// in the class keeps visible; without that, this integer override would hide it.
QString TRUVeBancoBradesco::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    // The CNAB 240 reader asks by integer: the same texts as CNAB 400 rather than an empty description.
    return CodMotivoRejeicaoToDescricao(TipoOcorrencia, fitLeft(QString::number(CodMotivo), 2));
}

TRUVeTipoOcorrencia TRUVeBancoBradesco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return bradescoFamilia::tipoRemessa(CodOcorrencia);
}

// Keeps a single remembered answer, valid only while both the occurrence kind and the slip's
// current layout match. The layout is read on each call, so switching between CNAB 400 and 240
// forces a new lookup.
QString TRUVeBancoBradesco::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    const TRUVeLayoutRemessa layout = boleto()->LayoutRemessa;
    if (m_tipoOcorrencia == int(TipoOcorrencia) && m_layoutOcorrencia == layout)
        return m_codigoOcorrencia;
    // The code is worked out before the two keys change, so a lookup that throws leaves the
    // previous answer and its keys still matching.
    m_codigoOcorrencia = twoDigitCode(bradescoFamilia::codigoRemessa(layout, TipoOcorrencia));
    m_tipoOcorrencia = int(TipoOcorrencia);
    m_layoutOcorrencia = layout;
    return m_codigoOcorrencia;
}

void TRUVeBancoBradesco::IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    // With the complete number the check digit is read too.
    if (ALayout == TRUVeLayoutRemessa::c400 && boleto()->LerNossoNumeroCompleto)
        ++fpTamanhoMaximoNossoNum;
}

// The base class reads the line first, even when there is no title; the Pix data is then added
// only if there is a title to receive it.
void TRUVeBancoBradesco::LerRetorno400Transacao4(TRUVeTitulo* ATitulo, const QString& ALinha) {
    TRUVeBancoClass::LerRetorno400Transacao4(ATitulo, ALinha);
    if (!ATitulo)
        return;
    // The same line is read again with the Pix layout. Trimming turns a field of blanks into empty
    // text, so the test below sees it as absent.
    const CnabRecordReader r(bradescoRetornoPix400(), ALinha);
    const QString url = r.trimmed("url");
    const QString txId = r.trimmed("txId");
    if (url.isEmpty() || txId.isEmpty())
        return;
    // Reached only with both the url and the txId present; a line carrying just one of them leaves
    // the title's QR code untouched.
    ATitulo->QrCode()->PIXQRCodeDeRetorno(url, txId, ATitulo);
}
