// The component's roads of voiding and of the national distribution.

#include "fiscal/nfe/nfe_component.h"

#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_distribuicao.h"

bool TRUVeNFe::Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie,
                          int ANumInicial, int ANumFinal) {
    return FWebServices->Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(),
                                   ASerie, ANumInicial, ANumFinal);
}

bool TRUVeNFe::DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                               const QString& ANSU, const QString& AchNFe) {
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, ANSU, AchNFe);
}

bool TRUVeNFe::DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU) {
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, QString(), QString());
}

bool TRUVeNFe::DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU) {
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, QString(), ANSU, QString());
}

bool TRUVeNFe::DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe) {
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, QString(), QString(), AchNFe);
}

bool TRUVeNFe::ExecutarDistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                                       const QString& ANSU, const QString& AchNFe) {
    TDistribuicaoDFe& op = FWebServices->DistribuicaoDFe();
    op.cUFAutor = AcUFAutor;
    op.CNPJCPF = ACNPJCPF;
    op.ultNSU = AultNSU;
    op.NSU = ANSU;
    op.chNFe = AchNFe;
    const bool resultado = op.Executar();
    if (!resultado)
        GerarException(op.Msg);
    return resultado;
}
