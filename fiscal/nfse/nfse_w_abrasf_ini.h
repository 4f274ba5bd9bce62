#pragma once

// What the two ABRASF writers share: the INI section operations of the note, each writing the section's
// keys of the writer's family from the one description of the families' INI form (nfse_ini_abrasf.h).
// The family writers add the sections of their own and the order they are written in.

#include "fiscal/nfse/nfse_writer.h"

#include <functional>

class TCustomIniFile;

namespace talvex::nfse {

class TItemServicoCollectionItem;

class TNFSeW_ABRASF : public TNFSeWClass {
public:
    // familia: the ini::abrasf mask of the writer's family.
    TNFSeW_ABRASF(IRUVeNFSeXProvider& AOwner, unsigned AFamilia)
        : TNFSeWClass(AOwner), FFamiliaIni(AFamilia) {}

    virtual void GerarIniIdentificacaoNFSe(TCustomIniFile& AINIRec);
    virtual void GerarIniIdentificacaoRps(TCustomIniFile& AINIRec);
    virtual void GerarIniRpsSubstituido(TCustomIniFile& AINIRec);
    virtual void GerarIniNFSeCancelamento(TCustomIniFile& AINIRec);
    virtual void GerarIniPrestador(TCustomIniFile& AINIRec);
    virtual void GerarIniTomador(TCustomIniFile& AINIRec);
    virtual void GerarIniIntermediario(TCustomIniFile& AINIRec);
    virtual void GerarIniConstrucaoCivil(TCustomIniFile& AINIRec);
    virtual void GerarIniServico(TCustomIniFile& AINIRec);
    // One section per service item, "Itens" and its 1-based number in three digits (at most 999).
    virtual void GerarIniItens(TCustomIniFile& AINIRec);
    virtual void GerarIniValores(TCustomIniFile& AINIRec);
    virtual void GerarIniOrgaoGerador(TCustomIniFile& AINIRec);
    // Every section of the family, in its order.
    virtual void GerarIniSecoes(TCustomIniFile& AINIRec) = 0;

    // The section being written.
    QString FpSecao;

protected:
    // The sections both families write first, from the note's identification to its service.
    void GerarIniAteServico(TCustomIniFile& AINIRec);
    // The section's keys of the family, when the section's condition holds.
    void GerarIniSecao(TCustomIniFile& AINIRec, const char* ASecao);
    // The items, porItem called after each one's section.
    void GerarIniCadaItem(TCustomIniFile& AINIRec,
                          const std::function<void(TItemServicoCollectionItem&, int)>& porItem);

private:
    unsigned FFamiliaIni;
};

} // namespace talvex::nfse
